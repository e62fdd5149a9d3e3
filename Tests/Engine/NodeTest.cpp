/*
 * Builds small node trees and checks their order of drawing, entering and leaving, their
 * transforms, the spread of colour and the life of particles. Traced nodes write each event into
 * one string, so the expected text is the exact sequence. Much of it concerns trees that change
 * while they are being walked, and nodes that are removed while someone still points at them.
 */
#include <gmock/gmock.h>

#include "Engine/Nodes/ParticleSystem.h"
#include "Tests/Support/Stage.h"

namespace engine {
namespace {

using kro::Testing::Stage;

/// Writes what happens to it into a trace: +name, !name, -name, and the bare name when it is drawn.
struct Witness : Node {
    Witness(std::string& trace, std::string name) : trace(trace), name(std::move(name)) {}

    void onEnter() override {
        // Written before the base call, which goes on to the children, so a parent's mark comes
        // ahead of theirs.
        trace += "+" + name;
        Node::onEnter();
        if (whenEntering)
            whenEntering();
    }
    void onEnterTransitionDidFinish() override {
        trace += "!" + name;
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        trace += "-" + name;
        Node::onExit();
    }
    void draw(Renderer&, const Transform&) override { trace += name; }

    std::string& trace;
    std::string name;
    std::function<void()> whenEntering;
};

struct Nodes : testing::Test {
    // Declared before the stage and so destroyed after it: nodes that leave when the stage goes
    // can still write here.
    std::string trace;
    Stage stage;

    Ref<Witness> witness(const char* name) { return make<Witness>(trace, name); }
};

TEST_F(Nodes, DrawByZThenInTheOrderAdded) {
    const auto parent = stage.add(witness("P"));
    Node* a = parent->addChild(witness("a"), 5, 7);
    parent->addChild(witness("b"), 0, 7);
    parent->addChild(witness("c"), -1);
    parent->addChild(witness("d"))->setVisible(false);
    // Two children share tag 7; the one added first is found, though its z is higher.
    EXPECT_EQ(parent->getChildByTag(7), a);

    trace.clear();
    stage.frame();
    a->setZOrder(0);
    stage.frame();
    // Children below zero come before the parent, the others after it. With equal z, a goes back
    // ahead of b because it was added first, and the hidden d does not appear.
    EXPECT_EQ(trace, "cPbacPab");
}

TEST_F(Nodes, EnterExactlyOnceWhateverHappensMeanwhile) {
    const auto parent = witness("P");
    Witness* first = parent->addChild(witness("a"));
    Witness* doomed = parent->addChild(witness("x"));
    Witness* quitter = parent->addChild(witness("q"));
    first->whenEntering = [&] {
        // The parent is already running, so b enters and finishes at once, and the walk in
        // progress must not enter it again. The doomed x goes before its turn and leaves no mark.
        parent->addChild(witness("b"));
        doomed->removeFromParent();
    };
    quitter->whenEntering = [&] { quitter->removeFromParent(); };
    stage.add(parent);
    EXPECT_EQ(trace, "+P+a+b!b+q-q!P!a");
}

TEST_F(Nodes, ARemovedNodeLastsTheFrameAndAnOrphanKnowsIt) {
    Node* node = stage.scene().addChild(make<Node>(), 0, 3);
    const Ref child = node->addChild(make<Node>());
    const WeakRef<Node> watch = node;
    // Not a direct child of the scene, so nothing is removed.
    stage.scene().removeChild(child);
    EXPECT_TRUE(child->isRunning());

    node->removeFromParent();
    // The plain pointer is still good here because a removed node lasts until the frame ends.
    // Adding it without a tag keeps its old one.
    EXPECT_EQ(stage.add(make<Node>())->addChild(node)->getTag(), 3);
    EXPECT_TRUE(child->isRunning());
    node->removeFromParent();
    stage.frame();
    EXPECT_FALSE(watch);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(Nodes, TurnClockwiseAboutTheirAnchor) {
    const auto parent = make<Node>();
    parent->setPosition({1000, 0});
    Node* node = parent->addChild(make<Node>());
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0});
    node->setPosition({100, 100});
    node->setScale(2);
    node->setRotation(90);
    const auto expectCornerAt = [&](Point world) {
        EXPECT_LT(distance(node->convertToWorldSpace({20, 10}), world), 1e-3f);
        EXPECT_LT(distance(node->convertToNodeSpace(world), {20, 10}), 1e-3f);
    };
    // From the anchor (10, 0) the corner lies at (10, 10), scaled to (20, 20), and a quarter turn
    // clockwise makes it (20, -20). Adding (100, 100) and the parent's 1000 gives (1120, 80).
    expectCornerAt({1120, 80});
    node->setIgnoreAnchorPointForPosition(true);
    // The anchor's offset of 10 is added in the parent's space, neither scaled nor turned.
    expectCornerAt({1130, 80});
    // Applied after the node's own turn and scale: y grows by 5, where an inner shift would have
    // moved x by 10.
    node->setAdditionalTransform(Transform::translation({0, 5}));
    expectCornerAt({1130, 85});
    // The node shrinks to the very point asked about, and its transform has no inverse.
    node->setScale(0);
    EXPECT_FALSE(node->containsWorldPoint({1110, 105}));
}

TEST_F(Nodes, ColourReachesChildrenOnlyWhileItCascades) {
    const auto parent = make<Node>();
    Node* child = parent->addChild(make<Node>());
    Node* grandchild = child->addChild(make<Node>());
    parent->setColor(kRed);
    parent->setOpacity(51);
    EXPECT_EQ(child->getDisplayedColor(), Color4{});
    child->setCascadeOpacityEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color4{255, 0, 0, 51}));
    // The child passes on opacity but not colour, so the grandchild stays white at 51.
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color4{255, 255, 255, 51}));
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(Nodes, ParticlesAreEmittedForTheDurationAndDieOfAge) {
    const auto system = stage.add(make<ParticleSystem>(5u));
    // Would emit 30 in half a second, but the limit of five is reached after about 0.08 seconds.
    // At 0.9 the first has risen 100 * 0.9 = 90, and at 1.2 all five have passed their one second
    // of life.
    system->settings() = {.duration = 0.5f, .emissionRate = 60, .life = {1}, .speed = {100}, .angle = {90}};
    stage.advance(0.9);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_FALSE(system->isActive());
    EXPECT_NEAR(system->getQuad(0).corners[0].y, 90, 0.1);
    stage.advance(0.3);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

}  // namespace
}  // namespace engine
