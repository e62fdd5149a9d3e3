/*
 * Checks when music and effects really start, and what the effects cache keeps. The sound tests
 * give requests to the shared manager and read the outcome from the shared audio engine, relying
 * on both switches being off at the start. The cache tests use only static calls, so their values
 * live outside the fixture.
 */
#include "Engine/Platform/Audio.h"
#include "KroGraphics/Effects/CEffectsCache.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Tests/Framework/Graphics/GraphicsFixture.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using EffectsSystem::CEffectsCache;

class Sound : public GraphicsFixture {
protected:
    EffectsSystem::CMusicManager& manager = *EffectsSystem::CMusicManager::sharedInstance();
    engine::Audio& audio = engine::Audio::shared();
};

TEST_F(Sound, MusicFollowsItsSwitch) {
    addSound("sounds/music/home.mp3");
    manager.playMusic("home", true);
    EXPECT_EQ(audio.currentMusic(), "");

    manager.setEnableMusic(true);
    manager.playMusic("home", true);
    // A missing file leaves the current music playing.
    manager.playMusic("absent", true);
    EXPECT_THAT(audio.currentMusic(), testing::EndsWith("/sounds/music/home.mp3"));
    log.takeWarnings();  // The decoder may refuse a silence that is no real MP3.

    // Switching off stops the music and switching on does not resume it, though its name is still
    // remembered.
    manager.setEnableMusic(false);
    manager.setEnableMusic(true);
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_THAT(manager.getMusicName(), testing::EndsWith("home.mp3"));
}

TEST_F(Sound, AtMostFiveEffectsStartTogetherAndNoneWhileSwitchedOff) {
    addSound("sounds/effect/click.ogg");
    const auto startedOf = [&](int requests, const std::string& name = "click") {
        // The engine's counter keeps running, so only the difference belongs to these requests.
        const int before = audio.effectsStarted();
        while (requests-- > 0)
            manager.playEffect(name);
        return audio.effectsStarted() - before;
    };
    EXPECT_EQ(startedOf(3), 0);

    manager.setEnableEffect(true);
    // Requests for a missing sound use up none of the five places, as the next line still starts
    // five.
    EXPECT_EQ(startedOf(3, "absent"), 0);
    EXPECT_EQ(startedOf(8), 5);
    EXPECT_EQ(audio.effectsVolume(), 0.1f);
    // The limit lasts 125 ms from the first burst: at 124 ms nothing starts, and those refused
    // requests do not prolong the wait.
    engine::Clock::advance(124ms);
    EXPECT_EQ(startedOf(5), 0);
    engine::Clock::advance(1ms);
    EXPECT_EQ(startedOf(8), 5);
}

using EffectsCache = GraphicsFixture;

TEST_F(EffectsCache, KeepsTheFirstOfANameAndCountsFromZero) {
    CEffectsCache::addValueCCObj("frame", frame("red"));
    CEffectsCache::addValueCCObj("frame", frame("blue"));
    EXPECT_EQ(CEffectsCache::getValueCCObj("frame"), frame("red"));

    std::vector<boost::any> list(2);
    EXPECT_FALSE(CEffectsCache::getValueVector("list", list));
    CEffectsCache::addValueVector("list", list);
    CEffectsCache::addValueVector("list", {});
    // The list passed in already has two entries, so a size of 2 rules out appending, and also
    // shows that the second, empty vector was ignored.
    EXPECT_TRUE(CEffectsCache::getValueVector("list", list));
    EXPECT_EQ(list.size(), 2u);

    // Reading an absent counter gives 0 without creating it. A value that is not a number also
    // counts as 0, so the first increment of "many" gives 1.
    EXPECT_EQ(boost::any_cast<int>(CEffectsCache::getKV("count")), 0);
    EXPECT_FALSE(CEffectsCache::hasKV("count"));
    EXPECT_EQ(CEffectsCache::decKV("count"), -1);
    CEffectsCache::setKV("count", std::string("many"));
    EXPECT_EQ(CEffectsCache::incKV("count"), 1);
    EXPECT_EQ(CEffectsCache::incKV("count"), 2);
}

}  // namespace
}  // namespace kro::Testing
