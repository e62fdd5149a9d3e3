#pragma once

#include <string>
#include <string_view>

namespace kro::Game::Battle {
class CommandSequence;
}

/// The record of a battle is a chain of chunks, one for each submitted part. A chunk is "BSH1", the part's number and
/// the payload's length, both little-endian 32-bit, and a serialised `CommandSequence`. After "BSH2" the payload is
/// zlib-compressed.
namespace kro::Game::Model {

/// A plain chunk; nothing for a part without commands.
std::string makeRecordChunk(std::string_view commands, int part);

/// Appends the commands of each chunk. It stops with false at a damaged one, and those before it stay.
bool readBattleRecord(std::string_view record, Battle::CommandSequence& sequence);

}  // namespace kro::Game::Model
