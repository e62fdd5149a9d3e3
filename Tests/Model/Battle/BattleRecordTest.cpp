/*
 * Checks the format in which a battle's commands are recorded: chunks with a header, plain or
 * compressed with zlib, one after another. Records are put together from makeRecordChunk(),
 * compressedChunk() and the fixture's commands(), damaged where a test needs it, and given to
 * readBattleRecord(), whose result and recovered commands are compared.
 */
#include <gmock/gmock.h>
#include <zlib.h>

#include "Model/Battle/BattleRecord.h"
#include "Tests/Model/Battle/BattleFixture.h"

namespace kro::Game::Model {
namespace {

using namespace std::string_literals;
using Testing::commands;

std::string compressedChunk(const std::string& payload) {
    // Room for the worst case; compress then lowers length to the bytes it really wrote.
    std::string packed(::compressBound(payload.size()), '\0');
    uLongf length = packed.size();
    ::compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(payload.data()),
               payload.size());
    // The chunk is built from the packed bytes, so its length field gives their size and not the
    // inflated one. Only the magic differs from a plain chunk.
    return makeRecordChunk(packed.substr(0, length), 1).replace(0, 4, "BSH2");
}

TEST(BattleRecord, AChunkIsItsMagicPartAndLengthAndThenTheCommands) {
    // Part and length take four bytes each, lowest first. The s suffix keeps the literal from
    // ending at its first zero byte.
    EXPECT_EQ(makeRecordChunk("hello", 3), "BSH1\3\0\0\0\5\0\0\0hello"s);
    EXPECT_EQ(makeRecordChunk("", 3), "");
}

TEST(BattleRecord, ReadsPlainAndCompressedChunksInOrder) {
    Battle::CommandSequence sequence;
    // Part 2 stands before part 1 and is still read first: the place in the record decides. The
    // tail is as long as a header with nothing behind it, and does not make the reading fail.
    EXPECT_TRUE(readBattleRecord(makeRecordChunk(commands(0, 5), 2) + compressedChunk(commands(5, 7)) + "twelve bytes",
                                 sequence));
    // Serialised sequences can be joined end to end, so 5 and 7 commands equal one run of 12.
    EXPECT_EQ(sequence.SerializeAsString(), commands(0, 12));
}

TEST(BattleRecord, DamageEndsTheReadingAndKeepsTheChunksBeforeIt) {
    // Put before each damaged chunk, so its five commands must survive whatever follows.
    const std::string good = makeRecordChunk(commands(0, 5), 1);
    const std::pair<const char*, std::string> cases[] = {
        {"another magic", std::string(good).replace(0, 4, "BSH3")},
        {"cut short", good.substr(0, good.size() - 1)},
        {"negative length", std::string(good).replace(8, 4, "\xF4\xFF\xFF\xFF")},
        {"not commands", makeRecordChunk("\xFF\xFF\xFF", 2)},
        {"unknown command", makeRecordChunk("\x0A\x02\x08\x0C", 2)},
        {"not zlib", std::string(good).replace(0, 4, "BSH2")},
        {"inflates too far", compressedChunk(commands(0, 30'000))},
    };
    for (const auto& [name, damaged] : cases) {
        Battle::CommandSequence sequence;
        EXPECT_FALSE(readBattleRecord(good + damaged, sequence)) << name;
        EXPECT_EQ(sequence.commands_size(), 5) << name;
    }
}

TEST(BattleRecord, ManySmallChunksCannotInflateWithoutEnd) {
    std::string starts;
    // The suffix matters here as well: without it the closing zero byte would be lost.
    for (int count = 0; count < 50'000; ++count)
        starts += "\x0A\x02\x08\x00"s;
    const std::string chunk = compressedChunk(starts);
    std::string record;
    for (int count = 0; count < 1000; ++count)
        record += chunk;

    Battle::CommandSequence sequence;
    // Unbounded, the thousand chunks would give 50 million commands; the limit has to hold across
    // chunks, and here it allows at most ten chunks' worth.
    EXPECT_FALSE(readBattleRecord(record, sequence));
    EXPECT_LE(sequence.commands_size(), 500'000);
}

}  // namespace
}  // namespace kro::Game::Model
