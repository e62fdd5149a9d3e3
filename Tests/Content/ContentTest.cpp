/*
 * Checks that the game's data hangs together: names that one table, model or layout uses are
 * looked up where they must be defined, and models, layouts and effects are then built and played
 * on a stage. `tree` and `definition` give the raw data, `resources()` the live models, and
 * `puppet` the entities made from them. Tests that ask `resources()` for models call `cacheModels`
 * first. The language source and the effects node are shared beyond a single test, so the tests
 * that change the language set it back at their end. Loops mostly use EXPECT, to report further
 * bad rows in one run, and ASSERT where the next lines depend on the result.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "Engine/Graphics/BitmapFont.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Effects/CEffectsBatchNode.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "KroGraphics/Models/Model.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/ConfigTables.h"
#include "Model/Config/ServerTypes.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Tests/Content/ContentFixture.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Members.h"

namespace kro::Testing {
namespace {

using Core::ResourceManager;

constexpr std::array kEntityTables{"buildings.json", "traps.json", "obstacles.json", "characters.json"};
// Keys of a row whose values must be animations of the row's model, as opposed to skins. `values`
// lets each hold one name or a list.
constexpr std::array kStatusKeys{"ExportName",        "ExportNameConstruction", "ExportNameBuildAnim",
                                 "ExportNameDamaged", "ExportNameUnableAttack", "PickUpEffect"};

ResourceManager& resources() {
    return *ResourceManager::sharedInstance();
}

/// A row's level count: the length of the first of its lists of looks.
std::size_t levelsOf(const FptNode& row) {
    // The order matters, as the first key present decides even if a later one has a longer list. A
    // list of ten looks gives 10, while a bare string has no children, so its size of 0 is raised
    // to 1.
    for (const char* key : {"ExportName", "Animation", "IconExportName"}) {
        if (const auto looks = row.get_child_optional(key))
            return std::max<std::size_t>(looks->size(), 1);
    }
    // Zero lies below the minimum that the caller expects, so a row with none of the three keys
    // fails there.
    return 0;
}

// Loading is spread over frames, so the stage has to run before the progress can reach 1. An
// ASSERT in a helper leaves only the helper: after a failure here the calling test is marked as
// failed but still goes on.
void cacheModels(Stage& stage) {
    const auto progress = std::make_shared<Utilities::ProgressIndicator>();
    resources().cacheModels(progress);
    stage.advance(10);
    ASSERT_EQ(progress->progress(), 1);
}

TEST_F(Content, TablesLoadAndNameOnlyWhatTheServerKnows) {
    using namespace Game::Model;
    ConfigTables tables;
    tables.loadTables(nullptr);

    // What can be built: the server must have a type for the name, the tables a configuration, and
    // the last town hall a count above zero.
    for (const char* table : {"buildings.json", "traps.json"}) {
        for (const auto& [name, row] : tree(table)) {
            SCOPED_TRACE(name);
            EXPECT_NE(Data::gGetBuildingType(name), 0);
            // Fatal, because the configuration is dereferenced for the cost check below.
            ASSERT_TRUE(tables.buildingConfigOfName(name));
            // Town hall rows count from 0, so with ten rows the last hall is 9.
            const int lastHall = tree("townhall_levels.json").size() - 1;
            EXPECT_GT(tables.townhallLevels().townhallData(lastHall, name), 0) << "it can never be built";
            // `maxLevel` is the highest index and not a count: a building whose `maxLevel` is 9
            // needs ten costs, one for each of the levels 0 to 9.
            EXPECT_EQ(row.child("BuildCost").size(), tables.buildingConfigOfName(name)->maxLevel() + 1);
        }
    }
    for (const char* table : {"buildings.json", "traps.json", "characters.json", "spells.json"}) {
        for (const auto& [name, row] : tree(table)) {
            SCOPED_TRACE(name);
            const std::size_t levels = levelsOf(row);
            // Looks set the level count against which the other lists of the row are measured. One
            // level is enough for the worker building alone.
            EXPECT_GE(levels, name == "Worker Building" ? 1 : 3);
            for (const auto& [key, value] : row) {
                // Items of a list have empty keys, while those of an object are named, so the
                // first key tells them apart. Objects, plain values and lists of a single item are
                // not compared with the level count.
                if (value.size() > 1 && (*value.begin()).first.empty()) {  // a list, one value per level
                    EXPECT_EQ(value.size(), levels) << key;
                }
            }
        }
    }
    for (const auto& [name, row] : tree("obstacles.json"))
        EXPECT_NE(Data::gGetObstacleType(name), 0) << name;
    for (const char* table : {"characters.json", "spells.json"}) {
        for (const auto& [name, row] : tree(table)) {
            SCOPED_TRACE(name);
            EXPECT_NE(Data::gGetTroopTypeID(name), 0);
            EXPECT_TRUE(Utilities::getCharatersIconByName(name));
            EXPECT_TRUE(Utilities::getCharatersPhotoByName(name));
        }
    }
    // Follows each mission to the battle file it names and checks the buildings placed there,
    // since a type without a configuration could not be looked up by name. The trace shows the
    // mission, not the building.
    for (const auto& [name, mission] : tree("npcs.json")) {
        for (const auto& [key, building] :
             tree("battlecopy/" + mission.get("LevelFile", "")).child("basicInfo.buildings"))
            EXPECT_TRUE(tables.buildingConfigOfName(building.get("type", ""))) << name;
    }
}

// Compares tables with models without making an entity. The tables give skins, status animations,
// land and projectiles by name, and each is looked up in the model that has to supply it.
TEST_F(Content, ModelsHaveWhatTheTablesAskOfThem) {
    cacheModels(stage);
    for (const char* table : kEntityTables) {
        for (const auto& [name, row] : tree(table)) {
            SCOPED_TRACE(name);
            const auto& model = resources().modelNamed(row.get("model", ""));
            // Fatal, as is the skin check below, because both pointers are dereferenced in the
            // lines that follow.
            ASSERT_TRUE(model);
            for (const std::string& skin : skinsOf(row)) {
                ASSERT_TRUE(model->skinOfName(skin)) << skin;
                // An animation of the model is made of parts, each with a path that is resolved
                // within a skin. Here each skin that the table asks for must resolve all the
                // paths, because any level may play any animation.
                for (const auto& [animation, entry] : definition(row.get("model", "")).child("animations")) {
                    for (const auto& [key, part] : entry.child("animations"))
                        EXPECT_TRUE(model->skinOfName(skin)->animationOfPath(part.get("animation", ""))) << animation;
                }
            }
            for (const char* key : kStatusKeys) {
                for (const std::string& animation : values(row.child(key)))
                    EXPECT_TRUE(model->hasAnimation(animation)) << animation;
            }
            // The land under a building is a skin of the one shared model "game.land", not of the
            // building's own model.
            for (const std::string& land : values(row.child("ExportNameBase")))
                EXPECT_TRUE(resources().modelNamed("game.land")->skinOfName(land)) << land;
            // The projectile model is found by the row's name and the table's value is a skin of
            // it: a row named A with the projectile B needs the skin B in "bullet.A". The null
            // check turns a missing model into a plain failure instead of a crash.
            for (const std::string& projectile : values(row.child("Projectile"))) {
                const auto& bullet = resources().modelNamed("bullet." + name);
                EXPECT_TRUE(bullet && bullet->skinOfName(projectile)) << projectile;
            }
        }
    }
}

TEST_F(Content, EverySkinFitsAndEveryAnimationCanPlay) {
    // Components find their rows in the current tables, and the land under a building among the models.
    Game::Model::ConfigTables tables;
    tables.loadTables(nullptr);
    cacheModels(stage);
    // Without this an empty list of models would let the loop below pass without checking
    // anything.
    ASSERT_THAT(modelNames(), testing::Not(testing::IsEmpty()));
    for (const std::string& name : modelNames()) {
        SCOPED_TRACE(name);
        if (name == "game.land")
            continue;  // the one model that is a plain sprite; the roster draws it
        const auto entity = puppet(name);
        ASSERT_TRUE(entity);
        // Gathers the skins as the entity puts them on, for the search through the animations
        // below. `changeSkin` has to come before `currentSkin`, and the targets are looked up
        // while the entity wears the skin that sets them.
        std::vector<std::shared_ptr<Graphics::ModelSkin>> skins;
        for (const auto& [skin, entry] : definition(name).child("skins")) {
            entity->changeSkin(skin);
            skins.push_back(entity->currentSkin());
            for (const auto& [target, properties] : entry.child("properties"))
                EXPECT_TRUE(Graphics::targetNamed(*entity, target)) << skin << " sets " << target;
        }
        for (const auto& [animation, entry] : definition(name).child("animations")) {
            SCOPED_TRACE(animation);
            // An animation without a "next" falls back to its own name, which makes the check hold
            // for it as long as the model knows the animation itself.
            EXPECT_TRUE(entity->model()->hasAnimation(entry.get("next", animation)));
            for (const auto& [key, part] : entry.child("animations")) {
                const std::string path = part.get("animation", "");
                EXPECT_TRUE(Graphics::targetNamed(*entity, part.get("target", "")));
                // One skin that knows the path is enough here, unlike in the test of the entity
                // tables, where each skin a row asks for must know it.
                EXPECT_TRUE(std::ranges::any_of(skins, [&](const auto& skin) {
                    return skin->animationOfPath(path) != nullptr;
                })) << path;
            }
        }
        // Builds the entity once more for each component set, so that components of one set cannot
        // hide a gap in the other. The "common" ones have to be there in both.
        for (const char* set : {"self", "battle"}) {
            const auto made = puppet(name, {}, set);
            ASSERT_TRUE(made) << set;
            const FptNode& sets = definition(name).child("model.properties.components");
            for (const char* named : {"common", set}) {
                for (const auto& [key, component] : sets.child(named)) {
                    // A component is written either as a bare type name or as an object with that
                    // type under "name".
                    const std::string type = component.empty() ? component.data() : component.get("name", "");
                    EXPECT_TRUE(made->componentNamed(type)) << set << " lacks " << type;
                }
            }
        }
        // Asked inside the loop, while the trace still names the model at fault.
        expectNoWarnings();
    }
}

// The exact list is the point: a second report of the closing would add an element and fail, as
// would a missing or reordered name. The closing gets five seconds and the opening 1.5, by which
// time "HideAll" must have been reported.
TEST_F(Content, CloudsReportClosingOnceAndOpenInTime) {
    const auto clouds = puppet("game.clouds", "clouds");
    stage.scene().addChild(clouds.get());
    std::vector<std::string> finished;
    const auto note = [&](const std::string& name) { finished.push_back(name); };

    clouds->runAnimation("clouds_loading", note);
    stage.advance(5);
    clouds->runAnimation("clouds_loading_reverse", note);
    stage.advance(1.5);
    EXPECT_THAT(finished, testing::ElementsAre("clouds_loading", "clouds_loading_animations", "clouds_loading_reverse",
                                               "HideAll"));
}

TEST_F(Content, EveryLayoutBuilds) {
    cacheModels(stage);
    for (const auto& [group, layouts] : tree("ui.json")) {
        for (const auto& [key, file] : layouts) {
            SCOPED_TRACE(file.text());
            // The owner is made from the same layout that the loader then builds, so that it can
            // take the bindings this layout asks for. The node is dropped at once, as only its
            // making is under test.
            EXPECT_TRUE(Core::NodeLoader(anyOwnerFor(tree(file.text()))).loadNodeFromConfiguration(file.text()));
            expectNoWarnings();
        }
    }
}

TEST_F(Content, EveryDialogKeepsItsPartsWithinItsFrameInEveryLanguage) {
    // The panels that the game lays out itself, and those that draw over their frame on purpose.
    const std::map<std::string, std::optional<PanelFrame>, std::less<>> frames{
        {"ui/dialog/confirmdlg.json", std::nullopt},
        {"ui/dialog/buttondlg.json", std::nullopt},
        // The arrows that turn the pages stand on the side frames.
        {"ui/dialog/barrackdlg.json", PanelFrame{.side = 0}},
        {"ui/dialog/spellforgedlg.json", PanelFrame{.side = 0}},
        // The light that turns behind the title.
        {"ui/dialog/battleresultdlg.json", PanelFrame{.above = 40}},
    };
    cacheModels(stage);
    // Builds each layout afresh per language, because the length of the texts can push parts over
    // the edge. `frames` decides how strictly a file is judged: a file not listed gets the default
    // frame, a listed frame replaces it, and `nullopt` skips the file.
    for (const std::string language : {"EN", "CN", "RU"}) {
        // The lambda keeps its own copy of the language. The last one stays in place after the
        // loop variable is gone, until the reset at the end.
        Utilities::setLanguageSource([language] { return language; });
        for (const auto& [key, file] : tree("ui.json").child("layouts")) {
            const auto special = frames.find(file.text());
            if (special != frames.end() && !special->second)
                continue;
            SCOPED_TRACE(std::string(file.text()) + " in " + language);
            const auto root = Core::NodeLoader(anyOwnerFor(tree(file.text()))).loadNodeFromConfiguration(file.text());
            auto* dialog = dynamic_cast<Game::UI::CCDialog*>(root.get());
            // Layouts whose root is no `CCDialog`, or whose dialog has no `dialogBG`, have no
            // panel to measure against and are passed over.
            const engine::Node* panel = dialog ? memberOf(*dialog, "dialogBG") : nullptr;
            if (!panel)
                continue;
            // May be null, in which case the predicate below holds for no node, since a node's
            // address is never null.
            const engine::Node* list = memberOf(*dialog, "ItemsNode");
            EXPECT_THAT(partsOffThePanel(
                            *panel, [list](const engine::Node& node) { return &node == list; },
                            special != frames.end() ? *special->second : PanelFrame{}),
                        testing::IsEmpty());
        }
    }
    Utilities::setLanguageSource(nullptr);
}

TEST_F(Content, TheLuckyWheelsCaptionsStandNoMoreThanAQuarterTurnFromUpright) {
    const std::string file = "ui/dialog/roulettedlg.json";
    const auto root = Core::NodeLoader(anyOwnerFor(tree(file))).loadNodeFromConfiguration(file);
    // Builds the names "name01" to "name09" and then "name10", with the zero only before a single
    // digit.
    for (int slot = 1; slot <= 10; ++slot) {
        const std::string name = (slot < 10 ? "name0" : "name") + std::to_string(slot);
        const engine::Node* caption = memberOf(*root, name);
        ASSERT_TRUE(caption) << name;
        float turn = 0;
        // A caption's turn on screen is its own rotation plus those of all its ancestors, so the
        // sum runs up to the root.
        for (const engine::Node* node = caption; node; node = node->getParent())
            turn += node->getRotation();
        // Brings the sum into the range from -180 to 180: 350 becomes -10 and passes, 270 becomes
        // -90 and just passes, while 200 becomes -160 and fails. A plain `fmod` would leave 350 as
        // it is and reject it.
        const float fromUpright = std::remainder(turn, 360.0F);
        EXPECT_LE(std::abs(fromUpright), 90.0F) << name << " is turned by " << turn;
    }
}

TEST_F(Content, EveryEffectShowsItsParticlesAndHasItsSound) {
    auto* node = EffectsSystem::CEffectsBatchNode::sharedInstance();
    stage.scene().addChild(node);
    for (const auto& [name, effect] : tree("effects.json")) {
        SCOPED_TRACE(name);
        EffectsSystem::PlayEffect(name, {640, 380});
        EXPECT_EQ(node->items().size(), values(effect.child("ParticleEmitter")).size());
        // An effect without emitters, such as one that is only a sound, has nothing to show and
        // counts as shown from the start.
        bool shown = node->items().empty();
        // Looks after each frame of one second and remembers a hit, because particles may start
        // late or be gone before the second ends.
        for (int frame = 0; frame < Stage::kFramesPerSecond; ++frame) {
            stage.frame();
            shown |= !node->normalBatch().getChildren().empty();
        }
        EXPECT_TRUE(shown);
        for (const std::string& sound : values(effect.child("Sound")))
            EXPECT_TRUE(engine::files::exists("sounds/effect/" + sound + ".ogg")) << sound;
        // Clears the shared node, so that the next effect's item count does not include what this
        // one left.
        EffectsSystem::RemoveAllEffect();
    }

    for (const char* table : {"buildings.json", "traps.json", "characters.json", "spells.json", "projectiles.json"}) {
        for (const auto& [name, row] : tree(table)) {
            for (const auto& [key, value] : row) {
                // Takes keys by pattern, so a new key with "Effect" in its name is covered without
                // a change here. For buildings, traps and characters this includes "PickUpEffect",
                // whose values must therefore be effects as well as animations of the model.
                if (key.find("Effect") == std::string::npos && key != "ParticleEmitter")
                    continue;
                for (const std::string& effect : values(value))
                    EXPECT_TRUE(tree("effects.json").get_child_optional(effect)) << name << " names " << effect;
            }
        }
    }
}

TEST_F(Content, EveryTextExistsInAllLanguagesAndTheFontWritesAmounts) {
    // Keeps an empty table from passing the loops below unnoticed.
    ASSERT_GT(tree("texts.json").size(), 0);
    for (const std::string language : {"EN", "CN", "RU"}) {
        Utilities::setLanguageSource([language] { return language; });
        for (const auto& [tid, languages] : tree("texts.json"))
            EXPECT_NE(Utilities::getStringByTID(tid), "") << tid << " in " << language;
    }
    Utilities::setLanguageSource(nullptr);

    const auto font = engine::BitmapFont::load("font/font_0.fnt");
    ASSERT_TRUE(font);
    // The space belongs to the set too. A failure prints the code of the character, such as 32 for
    // the space.
    for (const char32_t character : std::u32string_view(U"0123456789 x/%+-.:<>Lvl"))
        EXPECT_TRUE(font->find(character)) << static_cast<int>(character);
}

TEST_F(Content, ChineseTextsNameEachThingAsItsOwnNameDoes) {
    // A name, and the texts that mention it. Chinese writes a name alike wherever it stands, while English shortens
    // some ("lab", "forge") and Russian declines them.
    const std::pair<const char*, std::vector<const char*>> kMentions[]{
        {"TID_BUILDING_TOWN_HALL",
         {"TID_BUILDING_TOWN_HALL_INFO", "TID_TOWN_HALL_LEVEL_TOO_LOW", "TID_REQUIRED_TOWN_HALL_LEVEL",
          "TID_GUIDE_TOWNHALL", "TID_GUIDE_UPGRADE", "TID_KRO_LOADING_HINTS_02", "TID_ACHIEVEMENT_TOWN_HALL_INFO",
          "TID_ACHIEVEMENT_DESTROY_TOWNHALL_INFO"}},
        {"TID_BUILDING_GOLD_MINE", {"TID_KRO_LOADING_HINTS_01"}},
        {"TID_BUILDING_ELIXIR_PUMP", {"TID_KRO_LOADING_HINTS_01"}},
        {"TID_BUILDING_GOLD_STORAGE", {"TID_ACHIEVEMENT_GOLDSTORAGE_INFO"}},
        {"TID_BUILDING_ELIXIR_STORAGE", {"TID_ACHIEVEMENT_LOOT_DARK_ELIXIR_INFO"}},
        {"TID_BUILDING_WORKER_BUILDING", {"TID_ACHIEVEMENT_DESTROY_BUILDER_INFO"}},
        {"TID_BUILDING_TROOP_HOUSING",
         {"TID_TRAINING_HINT_CAMPS_FULL", "TID_UNIT_STORAGE_CAPACITY_ALL", "TID_HOUSING_TROOPS_INSIDE",
          "TID_ACHIEVEMENT_CASTLE_INFO"}},
        {"TID_BUILDING_BARRACK",
         {"TID_REQUIRED_BARRACK_LEVEL", "TID_GUIDE_BUY_BARRACK", "TID_GUIDE_OPEN_BARRACK",
          "TID_ACHIEVEMENT_UNIT_UNLOCK_INFO", "TID_ACHIEVEMENT_DONATE_UNITS_INFO"}},
        {"TID_BUILDING_LABORATORY", {"TID_RESEARCH_TITLE", "TID_REQUIRED_LABORATORY_LEVEL"}},
        {"TID_BUILDING_SPELL_FORGE", {"TID_REQUIRED_SPELL_FORGE_LEVEL"}},
        {"TID_BUILDING_CANNON", {"TID_GUIDE_BUY_CANNON"}},
        {"TID_BUILDING_MORTAR", {"TID_ACHIEVEMENT_DESTROY_MORTARS_INFO"}},
        {"TID_BUILDING_WALL",
         {"TID_CHECK_UPGRATE_BATCH_WALL_TITLE", "TID_CHECK_UPGRATE_BATCH_WALL", "TID_KRO_LOADING_HINTS_03"}},
        {"TID_ELIXIR",
         {"TID_BUILDING_ELIXIR_PUMP", "TID_BUILDING_ELIXIR_STORAGE", "TID_RESOURCE_CAP_FULL_ELIXIR",
          "TID_POPUP_BOOST_ELIXIR_COLLECTOR", "TID_POPUP_ABOUT_TO_CANCEL_SPELL", "TID_ACHIEVEMENT_LOOT_ELIXIR_INFO",
          "TID_CHARACTER_GOBLIN_INFO", "TID_BUILDING_BOW_INFO", "TID_PROGRESS_HELP_TEXT"}},
        {"TID_SHOP_STONES",
         {"TID_HUD_STONES", "TID_PROGRESS_MERGE_TITLE", "TID_PROGRESS_MERGE_HINT", "TID_PROGRESS_STONE_INFO",
          "TID_PROGRESS_INFO_TITLE", "TID_PROGRESS_EMBED_TITLE", "TID_KRO_MERGESTONE_NOFULL",
          "TID_PROGRESS_HELP_TEXT"}},
        {"TID_SOCIAL_WAR_TITLE", {"TID_ATTACK_LEFT", "TID_ATTACK_PROCCEED", "TID_CANNOT_QUIT_DURING_WAR"}},
        {"TID_HUD_REARM", {"TID_REARMCOST"}},
        // The union dialog's join type, before a switch and after two.
        {"TID_ALLIANCE_TYPE_OPEN", {"TID_ADDED_0925_20"}},
    };
    // The pairs can chain: the name of elixir must stand in the name of the elixir pump, and that
    // whole name again in the first loading hint. Renaming a thing in Chinese thus means changing
    // all the texts listed for it.
    Utilities::setLanguageSource([] { return "CN"; });
    for (const auto& [name, mentions] : kMentions) {
        const std::string named = Utilities::getStringByTID(name);
        // An empty name is a substring of any text, so without this check the comparisons below
        // would pass for nothing.
        ASSERT_NE(named, "") << name;
        for (const char* mention : mentions)
            EXPECT_THAT(Utilities::getStringByTID(mention), testing::HasSubstr(named)) << mention << " names " << name;
    }
    Utilities::setLanguageSource(nullptr);
}

}  // namespace
}  // namespace kro::Testing
