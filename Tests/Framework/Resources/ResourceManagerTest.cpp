/*
 * Runs the resource manager against a temporary content folder and checks the trees, textures,
 * models, texts and icons that come out. Tests pack files into folders under resource and then ask
 * the manager, which keeps what it has loaded. Work done in stages goes on as the stage advances,
 * so its results are read after that. Log lines are checked too, since they show how often
 * something was loaded and which failures were reported.
 */
#include <gmock/gmock.h>

#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/RPFLoader/PackageWriter.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"
#include "Tests/Support/Trees.h"

namespace kro::Core {
namespace {

using namespace Utilities;
using engine::concat;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::IsEmpty;
using Files = std::map<std::string, std::string>;

class Resources : public testing::Test {
protected:
    Resources() {
        engine::files::setContentFolder(content.path().string());
        progress->setProgressChangedEventHandler([this](float value) { reported.push_back(value); });
    }

    // This body runs before the members are destroyed, so the manager and its loading thread end
    // while the folder and the log still exist. The language source would otherwise carry over
    // into the next test.
    ~Resources() override {
        ResourceManager::destroyInstance();
        setLanguageSource(nullptr);
    }

    static ResourceManager& manager() { return *ResourceManager::sharedInstance(); }

    void pack(const std::string& folder, const Files& files) const {
        Testing::packFiles(content.path() / "resource" / folder, files);
    }

    // Each call overwrites the same scratch file, so only the returned bytes last. The width tells
    // a test which source a texture came from.
    std::string png(int width) const {
        const auto file = content.path() / "scratch.png";
        engine::Image(width, 4).savePng(file);
        return *engine::files::read(file.string());
    }

    // Counts occurrences of a piece of text, not whole lines, so "Loaded Configuration: ui/"
    // counts all the layouts together.
    std::size_t timesLogged(std::string_view line) const {
        const std::string text = log.text();
        std::size_t count = 0;
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }

    Testing::Stage stage;
    Testing::TemporaryFolder content;
    Testing::LogCapture log;
    const std::shared_ptr<ProgressIndicator> progress = std::make_shared<ProgressIndicator>();
    std::vector<float> reported;
};

TEST_F(Resources, TheFirstSearchPathWhosePackageHasTheItemWins) {
    pack("480x320/configurations", {{"a.json", R"({"from": "exact"})"}});
    pack("sd/configurations", {{"b.json", R"({"from": "sd"})"}});
    pack("hd/configurations", {{"b.json", R"({"from": "hd"})"}});
    pack("common/configurations", {{"a.json", R"({"from": "common"})"}, {"b.json", "{}"}});
    pack("common/models", {{"a.json", R"({"from": "models"})"}});

    const auto origins = [](float width) {
        // A tree cached at one width would answer for the next, so each width gets a new manager.
        ResourceManager::destroyInstance();
        engine::GLView::shared().setFrameSize({width, 320});
        return concat(manager().loadConfiguration("a.json")->get("from", ""), ' ',
                      manager().loadConfiguration("b.json")->get("from", ""), ' ',
                      manager().loadConfiguration("a.json", "models/")->get("from", ""));
    };
    // At 480 the folder of the exact size comes first, and b.json, which it lacks, comes from hd.
    // At 479 that folder no longer matches, so b.json comes from sd and a.json falls through to
    // common. The models/ prefix names another package, so the a.json cached from configurations
    // must not answer for it.
    EXPECT_EQ(origins(480), "exact hd models");
    EXPECT_EQ(origins(479), "common sd models");
}

TEST_F(Resources, OnlyASoundPackedTreeLoadsAndOnlyAbsenceIsNotCached) {
    EXPECT_EQ(manager().loadOptionalConfiguration("late.json"), nullptr);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    EXPECT_EQ(manager().loadConfiguration("late.json"), nullptr);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("Configuration file configurations/late.json not exist"));
    // The failed lookups above must not be remembered, or this package would come too late.
    pack("common/configurations", {{"late.json", "{}"}});
    const auto tree = manager().loadConfiguration("late.json");
    EXPECT_NE(tree, nullptr);
    EXPECT_EQ(manager().loadConfiguration("late.json"), tree);

    content.write("resource/common/configurations/loose.json", "{}");
    for (const auto& [name, bytes] : ResPkgMgr::writePackage({{"damaged.json", "short"}, {"bare", "x"}}))
        content.write("resource/hd/configurations/" + name, bytes);
    // The loose file is read but gives no tree, and neither do the raw bytes in the package.
    // Asking twice shows that such refusals, unlike absence, are remembered: one read of
    // loose.json, one warning for damaged.json.
    for (const char* name : {"loose.json", "damaged.json", "bare", "loose.json", "damaged.json"})
        EXPECT_EQ(manager().loadConfiguration(name), nullptr) << name;
    EXPECT_EQ(timesLogged("Loaded Configuration from File OK: loose.json"), 1u);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("damaged.json is damaged")));
}

class LoadingThread : public Resources {
protected:
    static constexpr int kLayouts = 200;

    LoadingThread() {
        // The plain value between the two groups ends the thread's walk, so it loads a.json and
        // never reaches b.json.
        Files files{{"models.json", R"({"group": {"a": "a.json"}, "stop": "", "later": {"b": "b.json"}})"}};
        std::string index;
        for (int i = 0; i < kLayouts; ++i) {
            index += concat(i > 0 ? "," : "", '"', layout(i), '"');
            files[layout(i)] = concat(R"({"n": )", i, R"(, "filler": ")", std::string(1000, 'x'), "\"}");
        }
        files["ui.json"] = concat(R"({"dialogs": [)", index, "]}");
        pack("common/configurations", files);
        pack("common/models", {{"a.json", "{}"}, {"b.json", "{}"}});
        pack("common/textures", {{"picture.png", "bytes"}});
    }

    static std::string layout(int i) { return concat("ui/", i, ".json"); }
};

TEST_F(LoadingThread, EveryTreeLoadsOnceWhoeverAsksFirst) {
    manager().loadConfigInThread();
    for (int i = kLayouts - 1; i >= 0; --i) {
        EXPECT_EQ(manager().loadConfiguration(layout(i))->get("n", -1), i);
        std::string picture;
        EXPECT_TRUE(manager().LoadDataFromRPFLoader("rpfaab.rpf", "picture.png", picture));
    }
    // The layouts have all been asked for above, but a.json is left to the thread, so its count is
    // settled only once the thread logs its end.
    while (timesLogged("End loading") == 0)
        std::this_thread::yield();

    EXPECT_EQ(timesLogged("Loaded Configuration: ui/"), kLayouts);
    EXPECT_EQ(timesLogged("Loaded Configuration: a.json"), 1u);
    EXPECT_EQ(timesLogged("Loaded Configuration: b.json"), 0u) << "a plain value ends the index";
}

TEST_F(LoadingThread, ShutdownJoinsIt) {
    manager().loadConfigInThread();
    // Nothing else here waits for the thread; the line checked next is sure to be logged only
    // because this call joins it.
    ResourceManager::destroyInstance();
    EXPECT_EQ(timesLogged("End loading"), 1u);
}

TEST_F(Resources, TexturesComeFromThePackageOrFromFilesInTheirOwnFormat) {
    const std::string atlas =
        "<plist><dict><key>frames</key><dict><key>door</key>"
        "<dict><key>rect</key><string>{{0, 0}, {2, 3}}</string></dict></dict></dict></plist>";
    // For house.0 the package holds a picture 8 wide and the folder one 1 wide, so the width shows
    // that the package wins. The packed loose.pvr cannot be read, which leaves loose.png to serve.
    pack("common/textures", {{"house.0.png", png(8)}, {"house.0.plist", atlas}, {"loose.pvr", "unreadable"}});
    content.write("resource/common/textures/house.0.png", png(1));
    content.write("resource/common/textures/loose.png", png(16));

    manager().loadTextures({"house.0.i4444", "absent.i565", "loose"}, progress);
    EXPECT_EQ(engine::TextureCache::shared().find("house.0"), nullptr);
    stage.advance(0.3);

    const engine::Texture* house = engine::TextureCache::shared().find("house.0");
    const engine::Texture* loose = engine::TextureCache::shared().find("loose");
    ASSERT_TRUE(house && loose);
    EXPECT_EQ(house->getSize().width, 8);
    // The format suffix is cut from the key: house.0.i4444 is kept as house.0 in RGBA4444, while
    // loose, which has no suffix, gets RGBA8888.
    EXPECT_EQ(house->getPixelFormat(), engine::PixelFormat::RGBA4444);
    EXPECT_EQ(loose->getPixelFormat(), engine::PixelFormat::RGBA8888);
    EXPECT_NE(engine::SpriteFrameCache::shared().find("door"), nullptr);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("texture not found: absent"));
    // The absent texture counts as a step too, so three names report three thirds.
    EXPECT_THAT(reported, ElementsAre(FloatEq(1 / 3.f), FloatEq(2 / 3.f), 1));
}

TEST_F(Resources, PrefetchedTexturesAreTheSameInWhateverOrderTheyAreTaken) {
    pack("common/textures", {{"house.0.png", png(8)}, {"shed.png", png(2)}});
    content.write("resource/common/textures/loose.png", png(16));

    manager().prefetchTextures({"house.0.i4444", "absent.i565", "loose", "shed"});
    for (const std::string name : {"loose", "absent.i565", "house.0.i4444", "shed", "house.0.i4444"})
        manager().loadTexture(name);
    for (const auto& [key, width] : {std::pair{"house.0", 8}, {"loose", 16}, {"shed", 2}})
        EXPECT_EQ(engine::TextureCache::shared().get(key)->getSize().width, width) << key;
    EXPECT_EQ(engine::TextureCache::shared().find("house.0")->getPixelFormat(), engine::PixelFormat::RGBA4444);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("texture not found: absent"));
}

TEST_F(Resources, ModelsAreBuiltInStagesAndDressEntities) {
    pack("common/configurations",
         {{"models.json", R"({"one": {"hut": "hut.json"}, "two": {"a": "hut.json", "b": "gone.json"}, "plain": "",
                              "last": {"c": "hut.json"}})"}});
    pack("common/models", {{"hut.json", R"({"model": {"type": "entity"}, "skins": {
        "big": {"properties": {"root": {"tag": 2}}}, "small": {"properties": {"root": {"tag": 1}}}}})"}});
    manager().cacheModels(progress);
    stage.advance(0.2);
    // Each of the four top entries is worth a quarter. The second splits its quarter between two
    // models, giving 0.375 and 0.5, and the plain value uses up its own without a model. These
    // fractions are exact in binary, so no tolerance is needed.
    EXPECT_THAT(reported, ElementsAre(0.25f, 0.375f, 0.5f, 0.75f, 1));
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("gone.json")));
    EXPECT_EQ(manager().loadEntityWithModelName("two.b"), nullptr);

    const auto hut = manager().loadEntityWithModelName("one.hut");
    ASSERT_NE(hut, nullptr);
    hut->changeSkin("big", "small");
    EXPECT_EQ(hut->getTag(), 2);
    // The second name is the fallback: huge is unknown, so small sets the tag to 1. An empty or
    // unknown fallback logs a warning and leaves the tag alone.
    hut->changeSkin("huge", "small");
    hut->changeSkin("huge", "");
    hut->changeSkin("huge", "tiny");
    EXPECT_EQ(hut->getTag(), 1);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("Default skin name is empty", "skin name tiny not found!"));

    // The models are cached by now, so the indicator is full at once, without the stage advancing.
    const auto again = std::make_shared<ProgressIndicator>();
    manager().cacheModels(again);
    EXPECT_EQ(again->progress(), 1);
}

TEST_F(Resources, EveryStageEndsAtExactlyOne) {
    pack("common/configurations", {{"ui.json", R"({"group": ["a.json"]})"}, {"a.json", "{}"}});
    manager().cacheUI(NestedProgressIndicator::nestedProgressIndicatorWithParent(progress, 2));
    // Each nested indicator is worth half of its parent, and an empty list must still fill its
    // half, or the parent would stop at 0.5.
    manager().loadTextures({}, NestedProgressIndicator::nestedProgressIndicatorWithParent(progress, 2));
    stage.advance(0.1);
    EXPECT_EQ(timesLogged("Loaded Configuration: a.json"), 1u);
    EXPECT_THAT(reported, ElementsAre(0.5f, 1));

    // Steps of 1/n are rounded as they add up, so a plain float sum can miss 1. The indicator must
    // stay below 1 until the last step and then be exactly 1.
    for (int steps = 1; steps <= 1000; ++steps) {
        ProgressIndicator indicator;
        for (int i = 0; i < steps; ++i) {
            ASSERT_LT(indicator.progress(), 1);
            indicator.step(1.0f / static_cast<float>(steps));
        }
        ASSERT_EQ(indicator.progress(), 1) << steps << " steps";
    }
}

TEST_F(Resources, TextsFollowTheLanguageAndSpellDurations) {
    pack("common/configurations", {{"texts.json", R"({
        "TID_TIME_DAYS": {"EN": "d", "CN": "天"}, "TID_TIME_HOURS": {"EN": "h"},
        "TID_TIME_MINS": {"EN": "m"}, "TID_TIME_SECS": {"EN": "s"}})"}});
    // With no language source set, the CN text is used. A missing translation or an unknown name
    // gives an empty text and a warning; an empty name gives no warning.
    EXPECT_EQ(getStringByTID("TID_TIME_DAYS"), "天");
    for (const char* missing : {"TID_TIME_HOURS", "TID_ABSENT", ""})
        EXPECT_EQ(getStringByTID(missing), "");
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("TID_TIME_HOURS"), HasSubstr("TID_ABSENT")));

    setLanguageSource([] { return "EN"; });
    // Each text joins the short and the long spelling with a space. The short one has the largest
    // unit and the next one down unless that is zero, so 86460, a day and a minute, is 1d. The
    // long one keeps zeros down to the seconds: 1d0h1m0s.
    const std::map<int, const char*> durations{
        {-1, " "},           {0, "0s 0s"},          {60, "1m 1m0s"},        {61, "1m1s 1m1s"},
        {3601, "1h 1h0m1s"}, {3660, "1h1m 1h1m0s"}, {86460, "1d 1d0h1m0s"}, {90061, "1d1h 1d1h1m1s"},
    };
    for (const auto& [seconds, texts] : durations)
        EXPECT_EQ(getTime2BySec(seconds) + ' ' + getTime4BySec(seconds), texts);
}

TEST(Numbers, DigitsComeInGroupsOfThree) {
    // Groups count from the right and the sign is no digit, so -123456 has no space after its
    // minus. LLONG_MIN has no positive counterpart in long long, so simply negating it would
    // overflow.
    const std::map<long long, const char*> cases{
        {0, "0"}, {999, "999"}, {-1000, "-1 000"}, {-123456, "-123 456"}, {LLONG_MIN, "-9 223 372 036 854 775 808"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(strSpaceNum(value), text);
}

TEST_F(Resources, IconsAreSpritesOfTheFramesThatTheirConfigurationNames) {
    pack("common/configurations",
         {{"ui/layout/charactericon.json", R"({"Giant": {"ICON": "small", "PHOTO": "large"}})"},
          {"ui/layout/magicstoneicon.json", R"({"red": {"3": "small", "4": ""}})"}});
    stage.addFrame("small", {2, 2});
    stage.addFrame("large", {9, 9});
    EXPECT_EQ(getCharatersIconByName("Giant")->getContentSize().width, 2);
    EXPECT_EQ(getCharatersPhotoByName("Giant")->getContentSize().width, 9);
    // The number is looked up as a text key. An empty frame name, as for red 4, gives no sprite,
    // and neither does a name that the configuration lacks.
    EXPECT_TRUE(getMagicStoneIcon("red", 3));
    EXPECT_FALSE(getMagicStoneIcon("red", 4) || getMagicStoneIcon("blue", 3) || getCharatersIconByName("Dwarf"));
}

}  // namespace
}  // namespace kro::Core
