/*
 * Follows models from their JSON to skinned, animated entities that are freed again, and checks
 * the actions that skin animations turn into. Models packs kSoldier and kDoll, has ResourceManager
 * cache them, and lets tests enlist soldiers whose finished runs note records in completed.
 * SkinAnimations works a level lower: it turns one description into an action and plays it on a
 * sprite. Both move the stage's time by hand and then read positions, colours and pixels.
 */
#include "KroFramework/Core/Component.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroGraphics/Models/Model.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Tests/Framework/Graphics/GraphicsFixture.h"
#include "Tests/Support/Trees.h"

namespace kro::Testing {
namespace {

using Graphics::Sprite;
using testing::ElementsAre;
using testing::IsEmpty;

// Ignores the property's name, so any property a model gives it sets rank.
struct Badge : Core::Component {
    void setProperty(const std::string&, const FptNode& value) override { rank = value.get_value<int>(); }

    int rank = 0;
};

const Utilities::Creatable<Badge> kCommon{"commonBadge"}, kBattle{"battleBadge"}, kHome{"homeBadge"};

// walk.east moves by 30 in 1 s, and blink lasts 2 / 10 = 0.2 s. march is therefore over after 1 s
// and goes on to rest, 1.2 s in all. ghost names no node of the model. The spelling of
// stopPrevoiusAnimation is part of the format these tests use.
constexpr const char* kSoldier = R"({
    "model": {"type": "entity",
        "properties": {"components": {
            "common": ["commonBadge"],
            "battle": [{"name": "battleBadge", "properties": {"rank": 7}}],
            "home": ["homeBadge"]}},
        "children": [{"type": "sprite", "name": "body", "parameters": {"node": {"displayFrame": "white"}}}]},
    "skins": {
        "early": {"inherited": "recruit"},
        "recruit": {
            "properties": {"root": {"position": "{50, 50}"}, "body": {"displayFrame": "red"}, "ghost": {"tag": 1}},
            "animations": {
                "walk": {"east": {"type": "keyframe", "parameters": {"affect": "moveBy", "keyframes": {"1": "{30, 0}"}}}},
                "blink": {"type": "frameSequence", "parameters": {"fps": 10, "frames": ["white", "blue"]}}}},
        "veteran": {"inherited": "recruit",
            "properties": {"body": {"displayFrame": "green"}},
            "animations": {"blink": {"inherited": "recruit"}}}},
    "animations": {
        "march": {"next": "rest", "animations": [
            {"target": "root", "animation": "walk.east"}, {"target": "body", "animation": "blink"}, {"target": "body"}]},
        "rest": {"animations": [{"target": "body", "animation": "blink"}]},
        "patrol": {"next": "patrol", "animations": [{"target": "root", "animation": "walk.east"}]},
        "hurry": {"stopPrevoiusAnimation": false, "animations": [{"target": "root", "animation": "walk.east"}]},
        "haunt": {"animations": [{"target": "root", "animation": "walk.east"}, {"target": "ghost", "animation": "blink"}]}}
})";

constexpr const char* kDoll = R"({"model": {"type": "entity", "parameters": {"node": {"model": "character.doll"}}}})";

class Models : public GraphicsFixture {
protected:
    Models() {
        packConfigurations({{"models.json", R"({"character": {"soldier": "soldier.json", "doll": "doll.json"}})"}});
        packFiles(content.path() / "resource/common/models", {{"soldier.json", kSoldier}, {"doll.json", kDoll}});
        resources.cacheModels(std::make_shared<Utilities::ProgressIndicator>());
        stage.frames(3);
    }

    std::shared_ptr<Core::Entity> enlist(const std::string& skin) {
        const auto soldier = resources.loadEntityWithModelName("character.soldier");
        soldier->changeSkin(skin);
        stage.scene().addChild(soldier);
        return soldier;
    }

    Core::ResourceManager& resources = *Core::ResourceManager::sharedInstance();
    std::vector<std::string> completed;
    Graphics::AnimationDone note = [this](const std::string& name) { completed.push_back(name); };
};

TEST_F(Models, AnEntityChangesSkinChainsAnimationsAndIsFreed) {
    // The first sprite that is drawn makes the shader program that all later ones share.
    const auto first = enlist("recruit");
    stage.capture();
    first->removeFromParent();
    stage.frame();

    // The test still holds first, so it counts in both the baseline and the final figures.
    const auto objects = engine::Object::liveCount();
    const auto pooled = CMemPool::get_instance()->requestedBytes();
    {
        const auto soldier = enlist("recruit");
        EXPECT_THAT(stage.pixel({50, 50}), LooksLike(kRed));
        // Moving the soldier away first proves that veteran, which lists no root position, takes
        // it from recruit.
        soldier->setPosition({});
        soldier->changeSkin("veteran");
        EXPECT_THAT(stage.pixel({50, 50}), LooksLike(kGreen));

        soldier->runAnimation("march", note);
        // At 0.9 s the walk is still under way. By 1.4 s march and rest are both over, and the
        // body stands 30 further right with its last picture, blue.
        stage.advance(0.9);
        EXPECT_THAT(completed, IsEmpty());
        stage.advance(0.5);
        EXPECT_THAT(completed, ElementsAre("march", "rest"));
        EXPECT_THAT(stage.pixel({80, 50}), LooksLike(kBlue));

        soldier->runAnimation("march", note);
        // Without cleanup the run is still unfinished when the soldier's last reference goes at
        // the brace; it must not keep the soldier or its pool memory alive.
        soldier->removeFromParent(/*withCleanup=*/false);
    }
    stage.frames(2);
    EXPECT_EQ(engine::Object::liveCount(), objects);
    EXPECT_EQ(CMemPool::get_instance()->requestedBytes(), pooled);
}

TEST_F(Models, OnlyRunsThatPlayEveryPartToItsEndComplete) {
    // patrol follows itself and walks 2.5 * 30 = 75 without completing. haunt walks its 30, but
    // its ghost part has nothing to play on. rest takes the body over from march, which then
    // neither completes nor starts a rest of its own, though its walk still covers 30. Two hurries
    // do not stop each other, so their moves add up to 60.
    const struct {
        std::vector<std::string> started, completed;
        float walked;
    } cases[] = {
        {{"patrol"}, {}, 75},
        {{"haunt"}, {}, 30},
        {{"march", "rest"}, {"rest"}, 30},
        {{"hurry", "hurry"}, {"hurry", "hurry"}, 60},
    };
    for (const auto& expected : cases) {
        completed.clear();
        const auto soldier = enlist("recruit");
        for (const std::string& name : expected.started)
            soldier->runAnimation(name, note);
        stage.advance(2.5);
        EXPECT_EQ(completed, expected.completed) << expected.started[0];
        EXPECT_NEAR(soldier->getPosition().x, 50 + expected.walked, 1.1) << expected.started[0];
    }

    completed.clear();
    // early inherits from recruit, which is listed after it, and its rest does not complete. dance
    // does not exist: it warns and reports nothing.
    enlist("early")->runAnimation("rest", note);
    enlist("recruit")->runAnimation("dance", note);
    stage.advance(1.0);
    EXPECT_THAT(completed, IsEmpty());
    EXPECT_THAT(log.takeWarnings(), ElementsAre("Animation dance not found"));
}

TEST_F(Models, ACompletionMayDestroyTheEntity) {
    auto soldier = enlist("recruit");
    soldier->runAnimation("march", [&](const std::string& name) {
        note(name);
        // exchange empties soldier first, so the entity can be destroyed inside the callback while
        // its run is still reporting. The rest that follows march must then not complete.
        std::exchange(soldier, nullptr)->removeFromParent();
    });
    stage.advance(2.0);
    EXPECT_THAT(completed, ElementsAre("march"));
}

TEST_F(Models, ALayoutsEntityGetsItsModelOwnerAndComponentSets) {
    const auto layout = treeFromJson(R"({"type": "node", "children": [
        {"type": "entity", "parameters": {"node": {"model": "character.soldier"}}},
        {"type": "entity", "parameters": {"node": {"model": "character.unknown"}}}]})");
    // Just the battle set is asked for: common comes along regardless, and home stays out.
    const auto root =
        Core::NodeLoader(Core::ownedBy(&stage.scene(), {"battle"})).loadNodeFromConfigurationNode(*layout);

    auto& soldier = dynamic_cast<Core::Entity&>(*root->getChildren().at(0));
    EXPECT_EQ(soldier.model(), resources.modelNamed("character.soldier"));
    EXPECT_EQ(soldier.owner(), &stage.scene());
    EXPECT_TRUE(soldier.getObject("body") && soldier.componentNamed("commonBadge"));
    EXPECT_EQ(soldier.componentNamed<Badge>("battleBadge")->rank, 7);
    EXPECT_FALSE(soldier.componentNamed("homeBadge"));
    // An unknown model still gives an entity, but one without a model.
    EXPECT_FALSE(dynamic_cast<Core::Entity&>(*root->getChildren().at(1)).model());
}

TEST_F(Models, WithoutAnEntityOnTopGiveNoEntity) {
    const auto modelOf = [](const char* json) { return std::make_shared<Graphics::Model>(treeFromJson(json)); };
    EXPECT_FALSE(modelOf(R"({"model": {"type": "node"}})")->createEntityWithProperties());
    EXPECT_FALSE(modelOf(R"({"skins": {"a": {"inherited": ""}}})")->skinOfName("a"));
    EXPECT_FALSE(Graphics::Model(nullptr).createNodeWithProperties());
}

TEST_F(Models, OneThatContainsItselfIsCutShort) {
    // The doll's top node asks for the doll again. Loading stops with one warning and still
    // returns an entity.
    EXPECT_TRUE(resources.loadEntityWithModelName("character.doll"));
    EXPECT_THAT(log.takeWarnings(), ElementsAre("a model contains itself"));
}

class SkinAnimations : public GraphicsFixture {
protected:
    static engine::Ref<engine::Action> actionOf(std::string_view description) {
        const auto tree = treeFromJson(description);
        const Graphics::SkinAnimationInfo info(*tree);
        // The tree and info end with this function, so the caller gets a clone that outlives them.
        return info.action() ? info.action()->clone() : nullptr;
    }

    static std::string keyframes(const std::string& affect, const std::string& frames) {
        return R"({"type": "keyframe", "parameters": {"affect": ")" + affect + R"(", "keyframes": {)" + frames + "}}}";
    }

    engine::Ref<Sprite> play(std::string_view description, double seconds) {
        const auto sprite = stage.add(Sprite::createWithSpriteFrameName("white"));
        sprite->runAction(actionOf(description));
        // The whole time passes in one frame, so an action must land correctly after a single
        // large step.
        stage.frameOf(seconds);
        return sprite;
    }
};

TEST_F(SkinAnimations, KeyframesReachEachValueAtItsTime) {
    const std::string path = keyframes("moveTo", R"("0.5": "{10, 0}", "1.5": "{10, 40}")");
    // Keys are times from the start, so the second move lasts 1.5 - 0.5 = 1 s and is halfway, at
    // (10, 20), after 1 s.
    EXPECT_THAT(play(path, 0.25)->getPosition(), IsNear(5, 0));
    EXPECT_THAT(play(path, 1)->getPosition(), IsNear(10, 20));

    const std::string blink = keyframes("visible", R"("1": false, "2": true)");
    // Visibility has no values in between: it switches when its time is reached and holds until
    // the next key.
    EXPECT_TRUE(play(blink, 0.9)->isVisible());
    EXPECT_FALSE(play(blink, 1.9)->isVisible());
    EXPECT_TRUE(play(blink, 2.1)->isVisible());

    EXPECT_FLOAT_EQ(actionOf(keyframes("alpha", R"("1": "", "1.25": 0)"))->getDuration(), 0.25f);
    EXPECT_EQ(play(keyframes("displayFrame", R"("1": "red", "2": "blue")"), 1.5)->getDisplayFrame(), frame("red"));
    EXPECT_EQ(play(keyframes("tintTo", R"("1": "{1, 0, 0}")"), 2)->getColor(), engine::kRed);
    // Scale steps multiply: 2 * 3 = 6 for y.
    EXPECT_EQ(play(keyframes("scaleBy", R"("1": 2, "2": " {2, 3} ")"), 3)->getScaleY(), 6);
}

TEST_F(SkinAnimations, StartingValuesComeFirst) {
    const auto sprite = play(R"({"type": "keyframe", "parameters": {"affect": "rotateBy", "keyframes": {"1": 20}},
        "node": {"properties": {"rotateTo": 90, "alpha": 0.5, "flipX": true, "place": "{1, 2}", "unknown": 1}}})",
                             0.5);
    // rotateTo takes effect before the run, which then adds half of its 20 degrees: 90 + 10.
    EXPECT_NEAR(sprite->getRotation(), 100, 0.01);
    EXPECT_EQ(sprite->getOpacity(), 127);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_THAT(sprite->getPosition(), IsNear(1, 2));
    EXPECT_EQ(play(R"({"type": "simple", "node": {"properties": {"scaleTo": 2}}})", 0.01)->getScale(), 2);
}

TEST_F(SkinAnimations, MatricesReplaceTheTransformAndColoursRestore) {
    const std::string matrix = R"({"type": "matrix", "parameters": {"fps": 12.5, "loopCount": 3,
        "frames": [["{2, 0}", "{0, 3}", "{4, 5}"]]}})";
    // One frame at 12.5 a second lasts 0.08 s, and three loops make 0.24 s.
    EXPECT_FLOAT_EQ(actionOf(matrix)->getDuration(), 0.24f);
    EXPECT_EQ(play(matrix, 0.2)->nodeToParentTransform(), (engine::Transform{2, 0, 0, 3, 4, 5}));

    const std::string colors = R"({"type": "colors", "parameters": {"fps": 2.9,
        "frames": ["{255, 0, 0, 127.9}", "255, 0, 0, 0"]}})";
    // The rate 2.9 counts as 2 here: the first colour still shows at 0.45 s, though 1 / 2.9 s
    // would be over at 0.34 s. Likewise 127.9 is cut to 127. The second frame lacks its braces,
    // and by 0.55 s the sprite shows its own white.
    EXPECT_EQ(play(colors, 0.45)->getDisplayedColor(), (engine::Color4{255, 0, 0, 127}));
    EXPECT_EQ(play(colors, 0.55)->getDisplayedColor(), kWhite);
}

TEST_F(SkinAnimations, DescriptionsWithNothingToPlayYieldNothing) {
    for (const char* description : {R"({"type": "simple"})", R"({"type": "matrix"})", R"({"type": "other"})"})
        EXPECT_FALSE(actionOf(description)) << description;
    EXPECT_FALSE(actionOf(keyframes("wobble", R"("1": 1)")));
    EXPECT_FALSE(actionOf(keyframes("alpha", R"("soon": 1)")));
    EXPECT_FALSE(actionOf(keyframes("displayFrame", R"("1": "gone")")));
    // A starting value alone is enough for "simple", but it does not save a sequence whose only
    // frame is lost.
    EXPECT_FALSE(actionOf(R"({"type": "frameSequence", "parameters": {"frames": ["lost"]},
                              "node": {"properties": {"scaleTo": 2}}})"));
    // Exactly three of these descriptions warn; an unknown type or affect is passed over in
    // silence.
    EXPECT_THAT(log.takeWarnings(), ElementsAre("\"soon\" is not a number", "Invalid sprite frame name gone.",
                                                "processing frame lost failed"));
}

}  // namespace
}  // namespace kro::Testing
