/*
 * Fixes the edge behaviour of small free functions for text parsing, text conversion, random
 * ranges, rounding and timing. Most tests feed literal inputs and compare results. The parsing
 * test also counts logged warnings, and the timing test drives a frozen clock by hand.
 */
#include <gmock/gmock.h>

#include "KroFramework/Utilities/RandomRange.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/TimeGate.h"
#include "KroFramework/Utilities/ValueConversions.h"
#include "KroFramework/Utilities/ValueTexts.h"
#include "Tests/Support/LogCapture.h"

namespace kro::Utilities {
namespace {

using namespace std::chrono_literals;

TEST(ValueTexts, SplitsOnlyPlainBraceListsOfTheRightLength) {
    std::vector<std::string> parts;
    // Outer spaces and the empty piece between two commas are dropped, so three parts remain.
    ASSERT_TRUE(divideStringIntoFragment("  {1, 2,,3 } ", parts, 3, 3));
    EXPECT_THAT(parts, testing::ElementsAre("1", "2", "3"));

    for (const char* text : {"1, 2, 3", "{1, {2}, 3}", "{1, 2}", "{1, 2, 3, 4}", "{1, 2, 3", "   ", "{", ""}) {
        // Clearing first lets the second check show that a refused text adds no parts.
        parts.clear();
        EXPECT_FALSE(divideStringIntoFragment(text, parts, 3, 3)) << text;
        EXPECT_TRUE(parts.empty()) << text;
    }
}

TEST(ValueTexts, MalformedColoursAreBlackAndBadNumbersAreLogged) {
    Testing::LogCapture log;
    // Channels are scaled by 255 and cut off: 0.5 gives 127.5, then 127.
    EXPECT_EQ(colorFromString("{1, 0.5, 0}"), (engine::Color3{255, 127, 0}));
    EXPECT_EQ(colorFromString("{1, 1}"), engine::kBlack);
    EXPECT_EQ(strictFloat(" +1.5e1 "), 15);
    EXPECT_TRUE(log.takeWarnings().empty());

    EXPECT_EQ(colorFromString("{1, red, 1}"), engine::kBlack);
    // Each call must come out false for the next to run, so all four log a warning; with the one
    // for "red" that makes five.
    EXPECT_FALSE(strictFloat("2x") || strictFloat("nan") || strictInt("1.5") || strictInt("99999999999"));
    EXPECT_EQ(log.takeWarnings().size(), 5u);
}

TEST(StringTools, NeverSearchesItsOwnReplacements) {
    std::string text = "aaa";
    string_replace(text, "a", "aa");
    // An empty search text matches nothing, so the six letters from the first call stay.
    string_replace(text, "", "x");
    EXPECT_EQ(text, "aaaaaa");
}

TEST(StringTools, ConvertsUtf8WithinBothBounds) {
    const auto convert = [](std::string_view text, int room) -> std::u16string {
        // The copy has no terminating zero, so the converter has to stop at the length it is
        // given.
        const std::vector<char> exact(text.begin(), text.end());
        std::vector<char16_t> out(room);
        const int count = Utf82Unicode(out.data(), room, exact.data(), static_cast<int>(exact.size()));
        return count < 0 ? u"no room" : std::u16string(out.data(), count);
    };
    EXPECT_EQ(convert("aя中文", 4), u"aя中文");
    EXPECT_EQ(convert("aя中文", 3), u"no room");
    // A sequence cut off at the end is dropped, as is a character that needs two UTF-16 units. The
    // dropped one takes no room, yet "abc" alone still overflows two units. An embedded zero ends
    // the text.
    EXPECT_EQ(convert("a\xE4\xB8", 4), u"a");
    EXPECT_EQ(convert("a😀b", 4), u"ab");
    EXPECT_EQ(convert("😀abc", 2), u"no room");
    EXPECT_EQ(convert({"a\0b", 3}, 4), u"a");
}

TEST(RandomRange, StaysBelowItsUpperEnd) {
    // The range holds a single float, so a draw rounded up to the upper end would show at once.
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    for (int draw = 0; draw < 100; ++draw)
        ASSERT_EQ(random(1, justAboveOne), 1);
    EXPECT_NE(random(0, 1), random(0, 1));
    EXPECT_EQ(random(5, 5), 5);
}

TEST(ValueConversions, AddHalfAndTruncateSoNegativeHalvesGoTowardZero) {
    const std::pair<double, int> cases[]{
        {14.5, 15},   {16.5, 17}, {0.5, 1},  {2.4999999, 2}, {0, 0},     {157.5f, 158},
        {-14.5, -14}, {-30, -29}, {-0.5, 0}, {-0.7, 0},      {-1.5, -1}, {-2.6, -2},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(plusHalfTruncated(value), expected) << value;
    // A float is widened before the half is added, so one just under a half does not round up as in single precision.
    EXPECT_EQ(plusHalfTruncated(0.49999997f), 0);

    EXPECT_EQ(zunValueConvRange(512), 1);
    // 1280 / 512 is exactly 2.5, but the factor used is slightly smaller than 1 / 512; 1281 gives
    // about 2.502 and rounds up.
    EXPECT_EQ(zunValueConvRange(1280), 2) << "2.49997 stays below the half";
    EXPECT_EQ(zunValueConvRange(1281), 3);
}

TEST(TimeGate, PassesAtTheStartAndTwiceAfterEachInterval) {
    engine::Clock::freeze();
    TimeStamp stamp;
    std::vector<bool> passed;
    // The calls fall at 0, 0, 20, 21, 21 and 21 seconds. A wait of exactly 20 is not enough, and
    // after 21 the gate opens for two calls before it shuts.
    for (const auto wait : {0s, 0s, 20s, 1s, 0s, 0s}) {
        engine::Clock::advance(wait);
        passed.push_back(isTimeReachLimit(stamp, 20));
    }
    engine::Clock::unfreeze();
    EXPECT_THAT(passed, testing::ElementsAre(true, false, false, true, true, false));
    EXPECT_FALSE(isTimeReachLimit(stamp = {}, 0));
}

}  // namespace
}  // namespace kro::Utilities
