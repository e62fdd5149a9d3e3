/*
 * Plays particle effects from three small JSON texts and checks what reaches the batches, the
 * screen and the audio device. PlayEffect looks up an entry of kEffects, which names emitters in
 * kEmitters, which in turn name looks in kExports. Particles become children of the normal or the
 * additive batch of one shared CEffectsBatchNode, so tests move the stage's time on and count
 * there. An effect may share an owner, whose use count then shows whether it was let go.
 */
#include "Engine/Base/Clock.h"
#include "Engine/Base/Random.h"
#include "Engine/Platform/Audio.h"
#include "KroGraphics/Effects/CEffectsBatchNode.h"
#include "KroGraphics/Effects/CEffectsParticle.h"
#include "KroGraphics/Effects/CEffectsSystemItem.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Tests/Framework/Graphics/GraphicsFixture.h"

namespace kro::Testing {
namespace {

using namespace EffectsSystem;
using engine::Point;

// Lists are matched by place: a sound takes the volume and pitch bounds at its own index. Volumes
// and pitches are percentages, so 30 plays at a gain of 0.3.
constexpr const char* kEffects = R"({
    "blast": {"ParticleEmitter": ["debris", "", "unknown", "glow"], "Sound": ["boom"], "MinPitch": 90, "MaxPitch": 110},
    "drip": {"ParticleEmitter": "drip"},
    "ring": {"ParticleEmitter": "ring"},
    "chime": {"Sound": ["ding", "dong"], "Volume": [50], "MinPitch": [90, 100], "MaxPitch": [110, 100]},
    "tick": {"Sound": "tick", "Volume": 30, "MinPitch": [80], "MaxPitch": 80}
})";

// Lives and emission times are in milliseconds. Of the counts in debris the tests rely on the
// first, 10, which the factor of a call multiplies.
constexpr const char* kEmitters = R"({
    "debris": {"ParticleExportName": ["chip", "rich"], "ParticleCount": [10, 99], "MinLife": 400, "MaxLife": 500,
               "MaxHorizAngle": 360, "MinSpeed": 500, "MaxSpeed": 3000, "StartScale": 100, "EndScale": 100},
    "glow": {"ParticleExportName": "chip", "ParticleCount": 4, "MinLife": 300, "MaxLife": 300, "AdditiveBlend": true,
             "StartScale": 100, "EndScale": 100},
    "drip": {"ParticleExportName": "chip", "ParticleCount": 10, "EmissionTime": 1000, "MinLife": 9000, "MaxLife": 9000},
    "ring": {"ParticleExportName": "rich", "ParticleCount": 1, "MinLife": 9000, "MaxLife": 9000,
             "StartScale": 100, "EndScale": 100},
    "hollow": {"ParticleExportName": "unknown", "ParticleCount": 3},
    "empty": {"ParticleExportName": []}
})";

// The second child of rich has no displayFrame of its own and is left out, so its particle has
// four children, not five.
constexpr const char* kExports = R"({
    "chip": {"displayFrame": "red"},
    "faint": {"displayFrame": "red", "opacity": 0.5, "scale": " {2, 0.5} "},
    "rich": {"texture": "Particles", "children": [
        {"displayFrame": "white", "position": "{-100, 0}",
         "actions": [{"type": "colors", "fps": 2, "frames": ["{255, 0, 0, 255}", "{0, 0, 255, 255}"]}]},
        {"rotation": 5, "children": [{"displayFrame": "white"}]},
        {"displayFrame": "white", "position": "{-50, 0}",
         "actions": [{"type": "animate", "fps": 2, "frames": ["green", "red"]}, {"type": "unknown"}]},
        {"displayFrame": "green", "position": "{0, 0}",
         "actions": [{"type": "matrix", "fps": 2,
                      "frames": [["{1, 0}", "{0, 1}", "{0, 0}"], ["{1, 0}", "{0, 1}", "{0, 40}"]]}]},
        {"displayFrame": "blue", "position": "{50, 0}",
         "children": [{"displayFrame": "red", "position": "%{0.5, 2}", "scale": 0.5}],
         "actions": [{"type": "keyframe", "affect": "moveBy", "loopCount": 2, "keyframes": {"0.25": "{20, 0}"}}]}]}
})";

struct Owner : CEffectsObject {
    Point getEffectPosition() override { return position; }
    Point getTargetPosition() override { return target; }
    int getObjectID() override { return 1; }
    bool isExpire() override { return expired; }

    Point position{200, 150};
    Point target;
    bool expired = false;
};

class Effects : public GraphicsFixture {
protected:
    Effects() {
        packConfigurations(
            {{"effects.json", kEffects}, {"particle_emitters.json", kEmitters}, {"effectExport.json", kExports}});
        stage.scene().addChild(&node);
    }

    std::size_t normal() const { return node.normalBatch().getChildren().size(); }
    std::size_t additive() const { return node.additiveBatch().getChildren().size(); }

    // Takes the parameters by copy, so a caller can use its own again. Equal bounds make the life
    // exactly one second, so seconds passed to updateParticle are also shares of that life.
    engine::Ref<CEffectsParticle> launch(_tagPARTICLEPARAM variant, const std::shared_ptr<Owner>& from) {
        variant.minLife = variant.maxLife = 1000;
        return stage.add(CEffectsParticle::create(&variant, from));
    }

    CEffectsBatchNode& node = *CEffectsBatchNode::sharedInstance();
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(Effects, FillBothBatchesPlayTheirSoundAndLeaveNothingBehind) {
    addSound("sounds/effect/boom.ogg");
    CMusicManager::sharedInstance()->setEnableEffect(true);
    const int soundsBefore = engine::Audio::shared().effectsStarted();
    PlayEffect("blast", owner, /*factor=*/0);
    PlayEffect("unknown", owner);
    EXPECT_TRUE(node.items().empty());

    // Factor 5.5 gives 10 * 5.5 = 55 debris and 4 * 5.5 = 22 glow particles. The longest life is
    // 500 ms, so nothing may be left 0.7 s later.
    const auto playToTheEnd = [&] {
        PlayEffect("blast", owner, /*factor=*/5.5f);
        stage.frame();
        EXPECT_EQ(normal(), 55u);
        EXPECT_EQ(additive(), 22u);
        stage.advance(0.7);
        EXPECT_EQ(normal() + additive() + node.items().size(), 0u);
        return engine::Object::liveCount();
    };
    // The first run may create objects that stay cached, so the count after it is the baseline for
    // the second.
    const auto objectsOnceCached = playToTheEnd();
    EXPECT_EQ(playToTheEnd(), objectsOnceCached);
    EXPECT_EQ(owner.use_count(), 1);
    EXPECT_EQ(engine::Audio::shared().effectsStarted(), soundsBefore + 2);
    EXPECT_THAT(engine::Audio::shared().lastEffect(), testing::EndsWith("sounds/effect/boom.ogg"));
}

TEST_F(Effects, PlayTheSoundOfTheirEntryAtTheVolumeAndPitchOfItsPlace) {
    for (const char* sound : {"ding", "dong", "tick"})
        addSound("sounds/effect/" + std::string(sound) + ".ogg");
    CMusicManager::sharedInstance()->setEnableEffect(true);
    const engine::Audio& audio = engine::Audio::shared();

    // A single sound draws no number, and a list of pitches is read at its place even then.
    engine::Random::shared().seed(7);
    PlayEffect("tick", Point{});
    // The two numbers match only if PlayEffect drew none from the shared generator after the
    // seeding.
    EXPECT_EQ(engine::Random::shared().next(), engine::Random(7).next());
    EXPECT_THAT(audio.lastEffect(), testing::EndsWith("/tick.ogg"));
    EXPECT_FLOAT_EQ(audio.lastEffectGain(), 0.3f);
    EXPECT_FLOAT_EQ(audio.lastEffectPitch(), 0.8f);

    std::map<std::string, int> heard;
    for (int effect = 0; effect < 40; ++effect) {
        engine::Clock::advance(std::chrono::milliseconds(130));
        PlayEffect("chime", Point{});
        const std::string sound = audio.lastEffect().substr(audio.lastEffect().rfind('/') + 1);
        ++heard[sound];
        // ding is at place 0: volume 50 and a pitch from 0.9 up to 1.1. dong, at place 1, finds no
        // volume and plays at a gain of 1; both its pitch bounds are 100.
        if (sound == "ding.ogg") {
            EXPECT_FLOAT_EQ(audio.lastEffectGain(), 0.5f);
            EXPECT_GE(audio.lastEffectPitch(), 0.9f);
            EXPECT_LT(audio.lastEffectPitch(), 1.1f);
        } else {
            EXPECT_FLOAT_EQ(audio.lastEffectGain(), 1);
            EXPECT_FLOAT_EQ(audio.lastEffectPitch(), 1);
        }
    }
    EXPECT_THAT(heard, testing::ElementsAre(testing::Pair("ding.ogg", testing::Gt(0)),
                                            testing::Pair("dong.ogg", testing::Gt(0))));
}

TEST_F(Effects, TakeOneDrawCallForEachBatch) {
    for (int effect = 0; effect < 20; ++effect)
        PlayEffect("blast", Point{200, 150}, /*factor=*/10);
    stage.frames(2);
    // 20 effects * 10 debris * factor 10; glow adds 20 * 4 * 10 = 800 to the other batch.
    ASSERT_EQ(normal(), 2000u);
    EXPECT_EQ(stage.drawCalls(), 2);
}

TEST_F(Effects, EmitEvenlyAndRepeatAsAsked) {
    PlayEffect("drip", Point{});
    // Ten particles in one second is one every 0.1 s: two by 0.25 s, three by 0.31 s. They live 9
    // s, so none dies here and the count is the number emitted.
    stage.frameOf(0.25);
    EXPECT_EQ(normal(), 2u);
    stage.frameOf(0.06);
    EXPECT_EQ(normal(), 3u);

    // A repeat of 2 means two rounds after the first, 30 particles in all. Five frames of 1.01 s
    // hold five whole rounds, so endless play reaches 50.
    for (const auto& [repeat, particles] : std::map<int, std::size_t>{{kPlayOnce, 10}, {2, 30}, {kPlayForever, 50}}) {
        RemoveAllEffect();
        EXPECT_EQ(normal() + node.items().size(), 0u);
        PlayEffect("drip", owner, 1, repeat);
        for (int second = 0; second < 5; ++second)
            stage.frameOf(1.01);
        EXPECT_EQ(normal(), particles) << repeat;
    }
}

TEST_F(Effects, FollowTheirOwnerAndEndWithIt) {
    PlayEffect("drip", owner, 1, kPlayForever);
    stage.advance(0.5);
    owner->position = {30, 40};
    stage.frame();
    EXPECT_EQ(node.normalBatch().getChildren().at(0)->getPosition(), owner->position);

    // Expiry outranks both the endless repeat and the life the particles have left.
    owner->expired = true;
    stage.frame();
    EXPECT_EQ(normal() + node.items().size(), 0u);
    EXPECT_EQ(owner.use_count(), 1);
}

TEST_F(Effects, AnEmitterEndsEvenWhenItCanShowNothing) {
    EXPECT_FALSE(CEffectsSystemItem::create("empty", {}, true));
    // 10 * 0.05 is only half a particle, so nothing is emitted, and the item must still end
    // despite the endless repeat.
    PlayEffect("drip", owner, /*factor=*/0.05f, kPlayForever);
    // The lambda's own reference ends on return, so the test no longer keeps the item alive.
    // Created with releaseWhenOver false, it leaves the node's list when over but exists until
    // Delete.
    const engine::WeakRef kept = [] {
        const auto item = CEffectsSystemItem::create("hollow", {}, /*releaseWhenOver=*/false);
        item->start();
        return engine::WeakRef(item);
    }();
    stage.frame();
    EXPECT_TRUE(node.items().empty());
    ASSERT_TRUE(kept);
    kept.get()->Delete();
    EXPECT_FALSE(kept);
}

TEST_F(Effects, ExportsAnimateAlikeWhetherBuiltOrCopied) {
    for (const char* source : {"built", "copied"}) {
        SCOPED_TRACE(source);
        const auto shows = [&](Point offset) { return stage.pixel(owner->position + offset); };
        PlayEffect("ring", owner);
        // At fps 2 a picture lasts 0.5 s, so 0.2 s shows the first of each pair and 1.8 s the
        // second.
        stage.advance(0.2);
        EXPECT_THAT(shows({-100, 0}), LooksLike(kRed));
        EXPECT_THAT(shows({-50, 0}), LooksLike(kGreen));
        EXPECT_THAT(shows({0, 0}), LooksLike(kGreen));

        stage.advance(1.6);
        EXPECT_THAT(shows({-100, 0}), LooksLike(kBlue));
        EXPECT_THAT(shows({-50, 0}), LooksLike(kRed));
        EXPECT_THAT(shows({0, 0}), LooksLike(kBlack));
        EXPECT_THAT(shows({0, 40}), LooksLike(kGreen));
        // The blue sprite starts at 50 and moves by 20 twice, to 90. Its red child is at (0.5 *
        // 20, 2 * 20) = (10, 40) from the parent's corner, which is 30 above the parent's centre.
        EXPECT_THAT(shows({90, 0}), LooksLike(kBlue));
        EXPECT_THAT(shows({90, 30}), LooksLike(kRed));
        // The ring lives 9 s and would otherwise still be showing in the next pass.
        RemoveAllEffect();
    }
}

TEST_F(Effects, StandStillOutsideTheSceneAndComeBackUnchanged) {
    PlayEffect("ring", Point{200, 150});
    stage.frames(2);
    const engine::Node& particle = *node.normalBatch().getChildren().at(0);
    node.removeFromParent();
    // Ten seconds exceed the ring's life of 9 s, so it survives only if its time stands still
    // while the node is off the stage.
    stage.advance(10.0);
    stage.scene().addChild(&node);
    stage.frame();
    ASSERT_EQ(normal(), 1u);
    EXPECT_EQ(particle.getChildren().size(), 4u);
}

TEST_F(Effects, AParticleScalesAndFadesFromItsExportedLook) {
    const auto particle = launch({.startScale = 100, .endScale = 0, .fadeOutTime = 250, .exportName = "faint"}, owner);
    // Halfway from 100 to 0 percent, the export's scale (2, 0.5) becomes (1, 0.25). Its opacity of
    // 0.5 gives 127 until the last 250 ms; at 0.875 s half of that fade is left, giving 63. The
    // update that passes the end, at 1.075 s, still returns true with opacity 0, and the next
    // returns false.
    EXPECT_TRUE(particle->updateParticle(0.5f));
    EXPECT_THAT((Point{particle->getScaleX(), particle->getScaleY()}), IsNear(1, 0.25));
    EXPECT_EQ(particle->getOpacity(), 127);
    EXPECT_TRUE(particle->updateParticle(0.375f));
    EXPECT_EQ(particle->getOpacity(), 63);
    EXPECT_TRUE(particle->updateParticle(0.2f));
    EXPECT_EQ(particle->getOpacity(), 0);
    EXPECT_FALSE(particle->updateParticle(0.01f));
}

TEST_F(Effects, AnAimingParticleFliesAlongTheLineToItsTarget) {
    const _tagPARTICLEPARAM beam{.minSpeed = 5120,
                                 .maxSpeed = 5120,
                                 .orientToMovement = true,
                                 .orientToParent = true,
                                 .exportName = "chip",
                                 .scaleToFit = true,
                                 .limitPosition = true};
    owner->target = owner->position + Point{0, 40};
    const auto particle = launch(beam, owner);
    particle->updateParticle(0.5f);
    // After half its life the particle has covered 28.28 of the 40 pixels, so progress is not even
    // in time. scaleToFit stretches the 20-pixel frame over the 40, hence the scale of 2.
    EXPECT_THAT(particle->getPosition(), IsNear(200, 178.28));
    EXPECT_NEAR(particle->getRotation(), 270, 0.01);
    EXPECT_EQ(particle->getScaleX(), 2);
    particle->updateParticle(0.4f);
    EXPECT_EQ(particle->getPosition(), owner->target);

    // Without a distance there is no direction to fly in, and the particle is over at its first
    // update.
    owner->target = owner->position;
    EXPECT_FALSE(launch(beam, owner)->updateParticle(0.1f));
}

}  // namespace
}  // namespace kro::Testing
