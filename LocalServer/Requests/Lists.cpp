/*
 * Counts and trims the repeated fields of a serialized protobuf message without building the
 * message, so a list's length can be judged from the bytes alone. `FieldReader` cuts the bytes
 * into whole fields and refuses malformed ones. The counting functions walk over those fields,
 * going into nested messages where a path asks for it, and `keepingLast` joins the fields it keeps
 * into a new message.
 */
#include "LocalServer/Requests/Lists.h"

#include <algorithm>
#include <cstdint>

#include <google/protobuf/io/coded_stream.h>

#include "LocalServer/Rules/Refusal.h"

namespace kro::Server {

namespace {

enum WireType { kVarint = 0, kFixed64 = 1, kDelimited = 2, kFixed32 = 5 };

constexpr int kWireTypeBits = 3;
constexpr std::uint32_t kWireTypeMask = (1U << kWireTypeBits) - 1;
// Each byte of a number but its last has this bit set.
constexpr unsigned kMoreToCome = 0x80;

// Both views point into the message that was read, so a field must not outlive those bytes.
struct Field {
    std::uint32_t number = 0;
    std::uint32_t wireType = 0;
    /// The whole field, from its tag on.
    std::string_view bytes;
    /// What a delimited field holds.
    std::string_view value;
};

/// Steps through a message's fields with the library's own reading of tags and numbers. The game's messages have no
/// groups, so those count as no message.
class FieldReader {
public:
    explicit FieldReader(std::string_view message)
        : _message(message),
          _input(reinterpret_cast<const std::uint8_t*>(message.data()), static_cast<int>(message.size())) {}

    bool atEnd() const { return position() == _message.size(); }

    Field next() {
        const std::size_t start = position();
        const std::uint32_t tag = _input.ReadTag();
        // A tag holds the wire type in its low three bits and the field number above them: tag 18
        // is field 2 with wire type 2, which is delimited.
        Field field{.number = tag >> kWireTypeBits, .wireType = tag & kWireTypeMask};
        std::uint64_t number = 0;
        std::uint32_t length = 0;
        // `ReadTag` gives 0 when it cannot read a tag, and no field has the number 0. Once `read`
        // is false, the conditions below read no further.
        bool read = field.number != 0;
        switch (field.wireType) {
            case kVarint: read = read && _input.ReadVarint64(&number); break;
            case kFixed64: read = read && _input.Skip(static_cast<int>(sizeof(std::uint64_t))); break;
            case kFixed32: read = read && _input.Skip(static_cast<int>(sizeof(std::uint32_t))); break;
            case kDelimited:
                // The length is compared with the bytes that remain after it. This must come
                // before the view is taken and before the cast to `int`, which a larger length
                // might not fit.
                read = read && _input.ReadVarint32(&length) && length <= _message.size() - position();
                if (read)
                    field.value = _message.substr(position(), length);
                read = read && _input.Skip(static_cast<int>(length));
                break;
            default: read = false;
        }
        require(read, Result::BadRequest, "malformed request");
        field.bytes = _message.substr(start, position() - start);
        return field;
    }

private:
    std::size_t position() const { return static_cast<std::size_t>(_input.CurrentPosition()); }

    const std::string_view _message;
    google::protobuf::io::CodedInputStream _input;
};

// Follows one step of the path per call, so the depth depends on the path and not on the message.
// For the path {1, 3}, two fields 1 that hold two and one fields 3 give 3.
std::size_t count(std::string_view message, const int* field, const int* end) {
    std::size_t total = 0;
    for (FieldReader reader(message); !reader.atEnd();) {
        const Field each = reader.next();
        if (each.number != static_cast<std::uint32_t>(*field))
            continue;
        // A message on the way that is not delimited is no message.
        total += field + 1 == end ? 1 : count(each.value, field + 1, end);
    }
    return total;
}

}  // namespace

std::size_t countInBytes(std::string_view message, std::initializer_list<int> path) {
    // An empty path names no field and counts as 0; `count` reads its first step without checking.
    return path.size() == 0 ? 0 : count(message, path.begin(), path.end());
}

std::size_t countNumbersInBytes(std::string_view message, int field) {
    // In the bytes 05 96 01 the first and the last end a number, so they hold two numbers, 5 and
    // 150.
    constexpr auto kEndsANumber = [](char each) { return (static_cast<unsigned char>(each) & kMoreToCome) == 0; };
    std::size_t total = 0;
    for (FieldReader reader(message); !reader.atEnd();) {
        const Field each = reader.next();
        if (each.number != static_cast<std::uint32_t>(field))
            continue;
        // A packed list holds one number for each byte that ends one.
        total +=
            each.wireType == kDelimited ? static_cast<std::size_t>(std::ranges::count_if(each.value, kEndsANumber)) : 1;
    }
    return total;
}

void requireAtMost(std::string_view request, std::initializer_list<int> path, std::size_t most, const char* why) {
    require(countInBytes(request, path) <= most, Result::BadRequest, why);
}

// Drops from the front and leaves other fields and the order untouched: of 103 occurrences with
// 100 allowed, the first 3 go. Nothing is returned when the message is within the limit, which
// saves a copy.
std::optional<std::string> keepingLast(std::string_view message, int field, std::size_t most) {
    const std::size_t occurrences = countInBytes(message, {field});
    if (occurrences <= most)
        return std::nullopt;
    std::size_t toDrop = occurrences - most;
    std::string kept;
    kept.reserve(message.size());
    for (FieldReader reader(message); !reader.atEnd();) {
        const Field each = reader.next();
        if (each.number == static_cast<std::uint32_t>(field) && toDrop > 0)
            --toDrop;
        else
            kept += each.bytes;
    }
    return kept;
}

}  // namespace kro::Server
