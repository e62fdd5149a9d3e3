/*
 * Checks how frames are written to a byte stream and cut from it again, and the ring buffer that
 * holds the bytes. `feed` appends bytes to a reader and drains it, so a test sees the frames that
 * each piece completes, while an unfinished rest stays in the reader for the next call. The ring
 * tests drive CRoundDataBuff directly, one with a plain string as its model and one against a
 * fixed limit.
 */
#include <random>

#include <gmock/gmock.h>

#include "Model/Net/FrameCodec.h"
#include "Tests/Support/LogCapture.h"

namespace kro::Net {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<Frame> feed(FrameReader& reader, std::string_view bytes) {
    reader.append(bytes);
    std::vector<Frame> frames;
    while (auto frame = reader.next())
        frames.push_back(*frame);
    return frames;
}

TEST(FrameCodec, WritesBigEndianLengthAndType) {
    // The length counts the payload alone, 3 here, without the 8 header bytes; 0x03E9 is type
    // 1001. The `s` suffix keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(encodeFrame(FrameType::UpdateNotify, "abc"), "\0\0\0\3\0\0\x03\xE9"s + "abc");
}

TEST(FrameCodec, CutsFramesWhereverTheStreamIsSplit) {
    const std::vector<Frame> sent{{FrameType::Chat, "hello"}, {FrameType::HeartBeat, ""}, {FrameType::Detail, "bye"}};
    std::string stream;
    for (const auto& frame : sent)
        stream += encodeFrame(frame.type, frame.payload);

    FrameReader reader;
    // One reader serves all the sizes, from single bytes to the whole 32-byte stream, so a byte
    // left over from one pass would spoil the next.
    for (std::size_t pieceSize = 1; pieceSize <= stream.size(); ++pieceSize) {
        std::vector<Frame> received;
        for (std::size_t at = 0; at < stream.size(); at += pieceSize)
            std::ranges::copy(feed(reader, stream.substr(at, pieceSize)), std::back_inserter(received));
        EXPECT_EQ(received, sent) << "in pieces of " << pieceSize;
    }
}

TEST(FrameCodec, TakesAFrameOfOneMebibyte) {
    FrameReader reader;
    // With the 8 header bytes this makes 1'048'576.
    const std::string payload(1'048'568, 'x');
    EXPECT_TRUE(feed(reader, encodeFrame(FrameType::Chat, payload)).at(0).payload == payload);
}

TEST(FrameCodec, AStreamThatLosesItsFramingIsReadNoFurtherUntilANewOneBegins) {
    Testing::LogCapture log;
    const std::string good = encodeFrame(FrameType::Chat, "hi");
    // The length 0x0FFFF9 is 1'048'569, which makes 1'048'577 with the header. 0xFFFFFFF8 plus 8
    // is 0 in 32 bits, so a limit checked against the wrapped sum would let it pass. In the last
    // stream the limit is 10 + 4 = 14: once the first frame is cut, 4 bytes remain and 16 more
    // arrive.
    const struct {
        std::string fault;
        int ringLimit;
        std::vector<std::string> pieces;
    } streams[]{
        {"a frame one byte longer than 1 MiB", CRoundDataBuff::kNoLimit, {good + "\0\x0F\xFF\xF9"s + "type" + good}},
        {"a length with the top bit set", CRoundDataBuff::kNoLimit, {good + "\x80\0\0\0"s + "type" + good}},
        {"a length that wraps past 0 with the header",
         CRoundDataBuff::kNoLimit,
         {good + "\xFF\xFF\xFF\xF8"s + "type" + good}},
        // The ring holds a frame and the head of the next, and cannot grow to store the rest with the frame after it.
        {"more bytes than the ring can store",
         static_cast<int>(good.size()) + 4,
         {good + good.substr(0, 4), good.substr(4) + good}},
    };
    for (const auto& [fault, ringLimit, pieces] : streams) {
        SCOPED_TRACE(fault);
        FrameReader reader(ringLimit);
        std::vector<Frame> received;
        for (const std::string& piece : pieces)
            std::ranges::copy(feed(reader, piece), std::back_inserter(received));
        EXPECT_THAT(received, ElementsAre(Frame{FrameType::Chat, "hi"}));
        EXPECT_TRUE(reader.hasLostTrack());
        // What follows may be the rest of the payload, made up to look like frames.
        EXPECT_THAT(feed(reader, good), IsEmpty());
        // A single warning covers both the loss and the bytes fed after it.
        EXPECT_EQ(log.takeWarnings().size(), 1u);

        reader.clear();
        EXPECT_FALSE(reader.hasLostTrack());
        EXPECT_THAT(feed(reader, good), ElementsAre(Frame{FrameType::Chat, "hi"}));
    }
}

TEST(RoundDataBuff, KeepsTheOrderThroughWrappingGrowingAndShrinking) {
    std::mt19937 random(1);
    CRoundDataBuff ring;
    std::string expected;
    for (int step = 0; step < 20'000; ++step) {
        std::string bytes(1 + random() % 12, '\0');
        const int length = static_cast<int>(bytes.size());
        if (random() % 50 == 0) {
            ring.FreeExtra();
            ASSERT_EQ(ring.GetBuffSize(), ring.GetCount());
        } else if (random() % 2 == 0) {
            std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
            // Growth is exact: with 7 bytes in a buffer of 10, adding 5 makes the size 12, while
            // adding 2 leaves it at 10.
            const int sizeToFit = std::max(ring.GetBuffSize(), ring.GetCount() + length);
            ASSERT_TRUE(ring.AddData(bytes.data(), length));
            ASSERT_EQ(ring.GetBuffSize(), sizeToFit);
            expected += bytes;
        } else {
            // GetData may return fewer bytes than asked for, down to 0 from an empty ring;
            // `substr` and `erase` clip the model in the same way.
            bytes.resize(ring.GetData(bytes.data(), length));
            ASSERT_EQ(bytes, expected.substr(0, length));
            expected.erase(0, length);
        }
    }
}

TEST(RoundDataBuff, RefusesWhatWouldPassItsLimit) {
    CRoundDataBuff ring;
    EXPECT_EQ(ring.SetBuffMaxLimite(6), CRoundDataBuff::kNoLimit);
    std::string out(3, '\0');
    ASSERT_TRUE(ring.AddData("abcde", 5));
    ring.GetData(out.data(), 3);

    // Two bytes are left, so 5 more would make 7. The refusal must leave the ring as it was: still
    // 5 bytes in size, with 3 free at the start and the data reaching its end. Four more then make
    // exactly 6.
    EXPECT_FALSE(ring.AddData("12345", 5));
    _tagUNUSEBUFFINFO free;
    EXPECT_EQ(ring.CalcFreeBuff(free), 3);
    EXPECT_EQ(free.atStart, 3);
    EXPECT_EQ(free.afterTail, 0);
    EXPECT_TRUE(ring.AddData("1234", 4));
}

}  // namespace
}  // namespace kro::Net
