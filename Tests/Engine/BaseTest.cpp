/*
 * Checks the engine's basic pieces on their own, without a stage: object lifetime, geometry, text
 * conversion and random numbers.
 */
#include <gtest/gtest.h>

#include "Engine/Base/Geometry.h"
#include "Engine/Base/Object.h"
#include "Engine/Base/Random.h"
#include "Engine/Base/Text.h"

namespace engine {
namespace {

// Takes a reference to itself while dying, which must not delete it a second time, and expects
// weak references to be empty by then.
struct Thing : Object {
    ~Thing() override {
        const Ref<Thing> whileDying = this;
        EXPECT_FALSE(self);
    }

    WeakRef<Thing> self = this;
};

TEST(Object, DiesOnceWithItsLastReferenceOrAtTheEndOfTheFrame) {
    const auto before = Object::liveCount();
    Ref<Thing> thing = make<Thing>();
    const WeakRef weak = thing;
    Ref<Object> second = thing;
    thing.reset();
    // Holds the object past its last `Ref`, until the pool is drained.
    second->keepUntilEndOfFrame();
    second = nullptr;
    EXPECT_TRUE(weak);

    drainAutoreleasePool();
    EXPECT_FALSE(weak);
    EXPECT_EQ(Object::liveCount(), before);
}

TEST(Geometry, ParsersTolerateMalformedText) {
    EXPECT_EQ(parsePoint(" { -1.5 , +2 } "), (Point{-1.5f, 2}));
    EXPECT_EQ(parsePoint("{x, 2}"), (Point{0, 2}));
    EXPECT_EQ(parseRect("{{1,2}, {3,4}}"), (Rect{{1, 2}, {3, 4}}));
    // One unreadable number becomes 0 by itself, but a wrong shape or count of numbers voids the
    // whole value.
    for (const char* text : {"", "{", "}{", "{1}", "{1,2,3}", "1,2", "{nan,inf}"}) {
        EXPECT_EQ(parsePoint(text), Point{}) << text;
        EXPECT_EQ(parseRect(text), Rect{}) << text;
    }
}

TEST(Geometry, TransformsComposeInOrderAndInvert) {
    // Scales first: (1, 1) becomes (2, 4) and then (12, 24). The other order would give (22, 84).
    const Transform map = Transform::scaling(2, 4).then(Transform::translation({10, 20}));
    EXPECT_EQ(map.apply(Point{1, 1}), (Point{12, 24}));
    EXPECT_EQ(map.inverted().apply(Point{12, 24}), (Point{1, 1}));
    EXPECT_FALSE((Rect{{0, 0}, {100, 100}}).contains(Transform::scaling(0, 0).inverted().apply(Point{})));
}

TEST(Text, UnicodeSurvivesEveryFormAndDamageIsReplaced) {
    const std::string text = "aя村😀";
    EXPECT_EQ(utf8ToUtf16(text), u"aя村😀");
    EXPECT_EQ(utf16ToUtf8(u"aя村😀"), text);
    EXPECT_EQ(utf8Length(text), 4u);
    // The limit counts bytes: the first two characters take three, and the next would need six in
    // all.
    EXPECT_EQ(utf8Prefix(text, 5), "aя");
    EXPECT_EQ(decodeUtf8("\xC0\x80z\xE6\x9D"), U"\uFFFDz\uFFFD");
}

TEST(Random, RepeatsForASeedAndCoversItsRange) {
    Random first(7), second(7);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        const int value = first.between(-2, 2);
        EXPECT_EQ(value, second.between(-2, 2));
        seen.insert(value);
    }
    // Both ends of the range must turn up. The fixed seed makes the outcome the same on each run.
    EXPECT_EQ(seen, (std::set{-2, -1, 0, 1, 2}));
}

}  // namespace
}  // namespace engine
