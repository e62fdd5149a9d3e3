/*
 * Writes one part of a battle as a chunk and reads a chain of chunks back into a single command
 * sequence. Writing produces plain chunks, while reading takes compressed ones as well. The reader
 * cuts header and payload off the front of the record in turn, checks the length against what is
 * left, and merges the payload only after it has been parsed and counted.
 */
#include "Model/Battle/BattleRecord.h"

#include <array>
#include <cstring>
#include <optional>

#include <boost/endian/buffers.hpp>
#include <zlib.h>

#include "Model/Net/Envelope.h"
#include "Protocols/battle.pb.h"

namespace kro::Game::Model {
namespace {

using Magic = std::array<char, 4>;
constexpr Magic kPlain{'B', 'S', 'H', '1'};
constexpr Magic kCompressed{'B', 'S', 'H', '2'};

// A chunk that inflates to more than this makes uncompress fail, and the record counts as damaged.
constexpr std::size_t kLongestInflatedChunk = 204'800;

// Far beyond any battle. Without a limit, a record of many tightly packed chunks would inflate to gigabytes.
constexpr int kMostCommands = 500'000;

struct ChunkHeader {
    Magic magic;
    boost::endian::little_int32_buf_t part;
    // Read as unsigned, a negative length runs past the end of any record.
    boost::endian::little_uint32_buf_t length;
};
// The header is copied to and from the record byte for byte, so padding would break the format: 4
// + 4 + 4 = 12.
static_assert(sizeof(ChunkHeader) == 12);

std::optional<Battle::CommandSequence> readPayload(const Magic& magic, std::string_view payload) {
    if (magic == kPlain)
        return Net::parse<Battle::CommandSequence>(payload);
    if (magic != kCompressed)
        return std::nullopt;

    std::string inflated(kLongestInflatedChunk, '\0');
    // Goes in as the room in the buffer and comes out as the number of bytes written.
    uLongf length = inflated.size();
    if (::uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length, reinterpret_cast<const Bytef*>(payload.data()),
                     payload.size()) != Z_OK)
        return std::nullopt;
    return Net::parse<Battle::CommandSequence>({inflated.data(), length});
}

}  // namespace

std::string makeRecordChunk(std::string_view commands, int part) {
    if (commands.empty())
        return {};
    ChunkHeader header{.magic = kPlain};
    header.part = part;
    header.length = static_cast<std::uint32_t>(commands.size());
    // A part of 5 bytes becomes a chunk of 17.
    return std::string(reinterpret_cast<const char*>(&header), sizeof header).append(commands);
}

bool readBattleRecord(std::string_view record, Battle::CommandSequence& sequence) {
    while (record.size() > sizeof(ChunkHeader)) {
        ChunkHeader header;
        std::memcpy(&header, record.data(), sizeof header);
        record.remove_prefix(sizeof header);

        const std::size_t length = header.length.value();
        if (length > record.size())
            return false;
        const auto chunk = readPayload(header.magic, record.substr(0, length));
        // The count includes what the caller's sequence already held, and it is checked before
        // merging so that a refused chunk leaves no commands behind.
        if (!chunk || sequence.commands_size() + chunk->commands_size() > kMostCommands)
            return false;
        // Chunks are joined in the order of the record; their part numbers are not looked at.
        sequence.MergeFrom(*chunk);
        record.remove_prefix(length);
    }
    return true;
}

}  // namespace kro::Game::Model
