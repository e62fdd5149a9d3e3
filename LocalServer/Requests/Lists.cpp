#include "LocalServer/Requests/Lists.h"

#include <cstdint>

#include "LocalServer/Rules/Refusal.h"

namespace kro::Server {

namespace {

enum WireType { kVarint = 0, kFixed64 = 1, kDelimited = 2, kFixed32 = 5 };

constexpr int kLongestVarint = 10;
constexpr int kBitsPerVarintByte = 7;
constexpr unsigned kMoreBytes = 0x80;
constexpr unsigned kValueBits = 0x7F;
constexpr int kWireTypeBits = 3;
constexpr std::uint64_t kWireTypeMask = (1 << kWireTypeBits) - 1;

struct Field {
    std::uint64_t number = 0;
    /// The whole field, from its tag on.
    std::string_view bytes;
    /// What a delimited field holds.
    std::string_view value;
};

/// Steps through a message's fields. The game's messages have no groups, so those count as no message.
class FieldReader {
public:
    explicit FieldReader(std::string_view message) : _rest(message) {}

    bool atEnd() const { return _rest.empty(); }

    Field next() {
        const char* start = _rest.data();
        const std::uint64_t tag = varint();
        Field field{.number = tag >> kWireTypeBits};
        switch (tag & kWireTypeMask) {
            case kVarint: varint(); break;
            case kFixed64: skip(sizeof(std::uint64_t)); break;
            case kFixed32: skip(sizeof(std::uint32_t)); break;
            case kDelimited: {
                const std::uint64_t length = varint();
                require(length <= _rest.size(), Result::BadRequest, "malformed request");
                field.value = _rest.substr(0, static_cast<std::size_t>(length));
                skip(field.value.size());
                break;
            }
            default: throw Refusal(Result::BadRequest, "malformed request");
        }
        require(field.number != 0, Result::BadRequest, "malformed request");
        field.bytes = {start, static_cast<std::size_t>(_rest.data() - start)};
        return field;
    }

private:
    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int index = 0; index < kLongestVarint && !_rest.empty(); ++index) {
            const auto byte = static_cast<std::uint8_t>(_rest.front());
            _rest.remove_prefix(1);
            value |= std::uint64_t{byte & kValueBits} << (kBitsPerVarintByte * index);
            if (!(byte & kMoreBytes))
                return value;
        }
        throw Refusal(Result::BadRequest, "malformed request");
    }

    void skip(std::size_t size) {
        require(size <= _rest.size(), Result::BadRequest, "malformed request");
        _rest.remove_prefix(size);
    }

    std::string_view _rest;
};

std::size_t count(std::string_view message, const int* field, const int* end) {
    std::size_t total = 0;
    for (FieldReader reader(message); !reader.atEnd();) {
        const Field each = reader.next();
        if (each.number != static_cast<std::uint64_t>(*field))
            continue;
        // A message on the way that is not delimited is no message.
        total += field + 1 == end ? 1 : count(each.value, field + 1, end);
    }
    return total;
}

}  // namespace

std::size_t countInBytes(std::string_view message, std::initializer_list<int> path) {
    return path.size() == 0 ? 0 : count(message, path.begin(), path.end());
}

void requireAtMost(std::string_view request, std::initializer_list<int> path, std::size_t most, const char* why) {
    require(countInBytes(request, path) <= most, Result::BadRequest, why);
}

std::optional<std::string> keepingLast(std::string_view message, int field, std::size_t most) {
    const std::size_t occurrences = countInBytes(message, {field});
    if (occurrences <= most)
        return std::nullopt;
    std::size_t toDrop = occurrences - most;
    std::string kept;
    kept.reserve(message.size());
    for (FieldReader reader(message); !reader.atEnd();) {
        const Field each = reader.next();
        if (each.number == static_cast<std::uint64_t>(field) && toDrop > 0)
            --toDrop;
        else
            kept += each.bytes;
    }
    return kept;
}

}  // namespace kro::Server
