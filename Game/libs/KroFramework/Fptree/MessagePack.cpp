/*
 * Decodes MessagePack bytes and copies the result into a property tree. `read_mp` loads a file and
 * hands it to `read_mp_from_buffer`, which turns exceptions into false; `mp2pt_buf` decodes, and
 * `mpo2pt` walks the decoded object, calling itself through `appendChild` for each element or pair
 * it keeps.
 */
#include "KroFramework/Fptree/MessagePack.h"

#include <fstream>
#include <iostream>
#include <span>

#include <boost/property_tree/ptree.hpp>
#include <msgpack.h>

#include "Engine/Base/Text.h"

namespace kro {

using boost::property_tree::ptree;

namespace {

constexpr std::size_t kMaxFileBytes = (2 << 20) - 1;

// Owns the memory of the decoded objects, so it must outlive the walk over them. The destructor
// frees it even when the conversion throws.
struct Unpacked : msgpack_unpacked {
    Unpacked() { msgpack_unpacked_init(this); }
    ~Unpacked() { msgpack_unpacked_destroy(this); }
};

bool isRaw(const msgpack_object& object) {
    return object.type == MSGPACK_OBJECT_STR || object.type == MSGPACK_OBJECT_BIN;
}

std::string bytesOf(const msgpack_object& raw) {
    return raw.type == MSGPACK_OBJECT_STR ? std::string(raw.via.str.ptr, raw.via.str.size)
                                          : std::string(raw.via.bin.ptr, raw.via.bin.size);
}

void appendChild(const std::string& key, const msgpack_object& object, ptree& parent) {
    // The child is added empty and then filled in place, which spares copying a finished subtree.
    // `push_back` keeps repeated keys.
    mpo2pt(object, parent.push_back({key, ptree()})->second);
}

}  // namespace

void mpo2pt(const msgpack_object& object, ptree& node) {
    switch (object.type) {
        case MSGPACK_OBJECT_NIL: node.data() = "null"; break;
        case MSGPACK_OBJECT_BOOLEAN: node.data() = object.via.boolean ? "true" : "false"; break;
        case MSGPACK_OBJECT_POSITIVE_INTEGER: node.data() = std::to_string(object.via.u64); break;
        case MSGPACK_OBJECT_NEGATIVE_INTEGER: node.data() = std::to_string(object.via.i64); break;
        case MSGPACK_OBJECT_FLOAT32:
        // The library widens a 32-bit float to double when decoding, so `f64` is the right member
        // for both types.
        case MSGPACK_OBJECT_FLOAT64: node.data() = engine::concat(object.via.f64); break;
        case MSGPACK_OBJECT_STR:
        case MSGPACK_OBJECT_BIN: node.data() = bytesOf(object); break;
        case MSGPACK_OBJECT_ARRAY:
            // An empty array or map adds no child and sets no text, so it ends up like an empty
            // string.
            for (const msgpack_object& element : std::span(object.via.array.ptr, object.via.array.size))
                appendChild("", element, node);
            break;
        case MSGPACK_OBJECT_MAP:
            for (const msgpack_object_kv& pair : std::span(object.via.map.ptr, object.via.map.size)) {
                if (isRaw(pair.key))
                    appendChild(bytesOf(pair.key), pair.val, node);
            }
            break;
        default: std::cout << "type UNKNOWN";
    }
}

bool mp2pt_buf(const char* data, std::size_t length, ptree& tree) {
    Unpacked unpacked;
    if (!data || msgpack_unpack_next(&unpacked, data, length, /*off=*/nullptr) != MSGPACK_UNPACK_SUCCESS)
        return false;
    mpo2pt(unpacked.data, tree);
    return true;
}

bool read_mp_from_buffer(const std::string& bytes, ptree& tree) {
    try {
        return mp2pt_buf(bytes.data(), bytes.size(), tree);
    } catch (const std::exception& error) {
        // When the exception comes in the middle of the walk, the children added up to then stay
        // in the tree.
        std::cout << "Error: " << error.what() << std::endl;
        return false;
    }
}

bool read_mp(const std::string& path, ptree& tree) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(kMaxFileBytes, '\0');
    // A file shorter than the buffer makes `read` fail, yet `gcount` still tells how much arrived.
    // A file that did not open gives 0, and the empty buffer then fails to decode. An object that
    // runs past the limit is cut off and fails as well.
    bytes.resize(static_cast<std::size_t>(file.read(bytes.data(), std::ssize(bytes)).gcount()));
    return read_mp_from_buffer(bytes, tree);
}

}  // namespace kro
