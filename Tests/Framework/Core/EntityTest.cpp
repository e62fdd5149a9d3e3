/*
 * Sends messages and properties through entities and reads the outcome from a journal. Probe is a
 * component that notes its label and an event mark whenever something reaches it. The fixture puts
 * entities on a stage, whose frames deliver deferred messages and run updates. seen() returns the
 * notes and empties the journal, so each expectation covers just what happened since the look
 * before it.
 */
#include <gmock/gmock.h>

#include "KroFramework/Core/Component.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/SharedObject.h"
#include "Tests/Support/Stage.h"
#include "Tests/Support/Trees.h"

namespace kro::Core {
namespace {

constexpr Name FIRST = "1";
constexpr Name SECOND = "2";
constexpr Key<float> LIFE = "@life@";
constexpr Key<int> DOUBLED = "@doubled@";
constexpr Name LABEL = "@label@";

/// What the probes have seen since the last look.
std::string journal;

std::string seen() {
    return std::exchange(journal, {});
}

class Probe : public Component {
public:
    using Component::entityProperty;
    using Component::isUpdateEnabled;
    using Component::registerMessageHandler;
    using Component::sendMessage;
    using Component::setEntityProperty;
    using Component::setUpdateEnabled;

    // Fails only after the base has done its part, so that the entity has to undo a component that
    // was already partly set up.
    bool initWithContainer(const std::shared_ptr<ComponentContainer>& container, const FptNode& node) override {
        return Component::initWithContainer(container, node) && _label != "broken";
    }

    void setProperty(const std::string& key, const FptNode& node) override {
        // Appends rather than assigns, so a label given twice is joined: "bro" and "ken" make
        // "broken".
        if (key == "label")
            _label += node.text();
        else if (key == "updates")
            setUpdateEnabled(node.get_value<bool>());
    }

    void onActive() override { note("+"); }
    void onDeactive() override { note("-"); }
    void update(float) override { note("u"); }

    std::function<void()> afterMessage;

private:
    // Runs after the properties of the node were applied, as the choice by label below relies on
    // it. It covers the accepted forms of handler and accessor: member functions, lambdas with and
    // without a message, and a getter without a setter.
    void onAttach() override {
        registerMessageHandler(FIRST, &Probe::onMessage);
        registerMessageHandler(FIRST, [] { ADD_FAILURE() << "the first handler stays"; });
        registerMessageHandler(SECOND, [this](const MessagePtr& message) { onMessage(*message); });
        registerProperty(LABEL, &Probe::_label);
        // The cast comes before the division, so an odd value keeps its half: 5 sets the life to
        // 2.5.
        registerProperty(DOUBLED, &Probe::doubled, [this](int value) { _life = static_cast<float>(value) / 2; });
        if (_label == "readOnly")
            registerProperty(LIFE, [] { return 7; });
        else
            registerWritableProperty(LIFE, &Probe::_life);
    }

    void onMessage(const Message& message) {
        note(message.id());
        if (afterMessage)
            afterMessage();
    }

    int doubled() const { return static_cast<int>(_life * 2); }
    void note(std::string_view what) const { journal += _label + std::string(what) + ' '; }

    std::string _label;
    float _life = 0;
};

// Constructing these registers the names from which addComponent creates objects. The third names
// a class that is not a component, for the test of failures.
const Utilities::Creatable<Probe> kProbe{"probe"};
const Utilities::Creatable<Probe> kOtherProbe{"otherProbe"};
const Utilities::Creatable<engine::Node> kNotAComponent{"notAComponent"};

class EntityTest : public testing::Test {
protected:
    // The journal is global, so notes of an earlier test must be dropped here.
    EntityTest() { journal.clear(); }

    static Probe* addProbe(Entity& entity, const std::string& label, const std::string& name = "probe") {
        entity.addComponent(name, *Testing::treeFromJson(R"({"label": ")" + label + "\"}"));
        // Finds the first component of that name, which is not the new one if the name was already
        // taken.
        return entity.componentNamed<Probe>(name);
    }

    std::shared_ptr<Entity> entityOnStage(std::initializer_list<const char*> labels) {
        const auto entity = Entity::create();
        stage.scene().addChild(entity);
        // The first label goes to "probe" and later ones to "otherProbe", told apart by comparing
        // pointers. With an empty list the body never runs, so begin() is not dereferenced.
        for (const char* label : labels)
            addProbe(*entity, label, label == *labels.begin() ? "probe" : "otherProbe");
        // Drops what the setup itself has noted, such as the probes becoming active.
        seen();
        return entity;
    }

    std::string nextFrame() {
        stage.frame();
        return seen();
    }

    Testing::Stage stage;
};

TEST_F(EntityTest, ImmediateMessagesGoDepthFirstInTheOrderOfAdding) {
    const auto parent = entityOnStage({"a", "b"});
    const auto child = entityOnStage({"c"});
    child->addSubEntity(entityOnStage({"d"}));
    parent->addSubEntity(child);
    // Adding the same child again must not make it hear a message twice.
    parent->addSubEntity(child);
    parent->addSubEntity(entityOnStage({"e"}));
    // Each message visits the whole tree before the next one starts, so all the 1s come before the
    // 2s. The unhandled one in between leaves no note and stops nothing.
    parent->sendMessages({Message::create(FIRST), Message::create("unhandled"), Message::create(SECOND)});
    EXPECT_EQ(seen(), "a1 b1 c1 d1 e1 a2 b2 c2 d2 e2 ");
}

TEST_F(EntityTest, DeferredMessagesTakeOneFrameForEachLevel) {
    const auto child = entityOnStage({"c"});
    const auto parent = entityOnStage({"p"});
    parent->addSubEntity(child);
    // The parent hears both messages in the first frame and passes them on, so a child one level
    // down hears them in the second, still in order.
    parent->sendMessages({Message::create(FIRST), Message::create(SECOND)}, Delivery::Deferred);
    EXPECT_EQ(seen(), "");
    EXPECT_EQ(nextFrame(), "p1 p2 ");
    EXPECT_EQ(nextFrame(), "c1 c2 ");
}

TEST_F(EntityTest, MessagesNeedASharedOwner) {
    auto entity = entityOnStage({"a"});
    Entity* node = entity.get();
    // Neither pointer orders before the other by owner, which means that both share one control
    // block. The temporaries end with this statement, so they add no lasting owner.
    EXPECT_FALSE(entity.owner_before(Utilities::makeSharedFromCCObject(node)) ||
                 Utilities::makeSharedFromCCObject(node).owner_before(entity));
    entity->sendMessage(FIRST, Delivery::Deferred);
    // The scene still holds the node, so the raw pointer stays valid, but no shared pointer owns
    // it any more. The deferred message is then lost, and a new one throws.
    entity.reset();
    EXPECT_EQ(nextFrame(), "");
    EXPECT_THROW(node->sendMessage(FIRST), std::bad_weak_ptr);
}

TEST_F(EntityTest, ARemovedSubEntityHearsNothingAndGoesWithTheNextUpdate) {
    const auto parent = entityOnStage({"p"});
    const auto child = entityOnStage({"c"});
    parent->addSubEntity(child);
    parent->removeSubEntity(child);
    // Adding the child again while its removal is pending does not bring it back, so only the
    // parent hears the message.
    parent->addSubEntity(child);
    parent->sendMessage(FIRST);
    EXPECT_EQ(seen(), "p1 ");
    // The pending removal is carried out by an update of the parent, so this keeps the parent
    // updating. Afterwards the test's own pointer is the only shared owner left.
    parent->componentNamed<Probe>("probe")->setUpdateEnabled(true);
    stage.frame();
    EXPECT_EQ(child.use_count(), 1);
}

TEST_F(EntityTest, AHandlerMayGrowTheEntityAndDropItsLastOwner) {
    const std::size_t objects = engine::Object::liveCount();
    const std::size_t pooled = CMemPool::get_instance()->requestedBytes();
    auto entity = Entity::create();
    // The entity is captured by reference so that the reset inside drops its last owner. A copy
    // would keep it alive through its own component.
    addProbe(*entity, "a")->afterMessage = [&entity] {
        for (int i = 0; i < 4; ++i)
            addProbe(*entity, "b");
        entity.reset();
    };
    // The delivery has to hold the entity itself until it ends. The four new probes are still
    // reached in the same round, and afterwards the counts of objects and pooled bytes are back
    // where they began.
    entity->sendMessage(FIRST);
    EXPECT_EQ(seen(), "a1 b1 b1 b1 b1 ");
    EXPECT_EQ(engine::Object::liveCount(), objects);
    EXPECT_EQ(CMemPool::get_instance()->requestedBytes(), pooled);
}

TEST_F(EntityTest, AHandlerMayRegisterMoreHandlersOfItsComponent) {
    const auto entity = Entity::create();
    Probe* probe = addProbe(*entity, "a");
    constexpr Name GROW = "@grow@";
    // Small enough to be kept inside the handler's own slot, and read after the others are added.
    probe->registerMessageHandler(GROW, [probe, mark = 'g'](const MessagePtr&) {
        for (int i = 0; i < 40; ++i)
            probe->registerMessageHandler(Name("@more#" + std::to_string(i) + "@"), [] { journal += 'm'; });
        journal += mark;
    });
    entity->sendMessage(GROW);
    // Names the last of the 40 handlers, to show that those added during a delivery work
    // afterwards.
    entity->sendMessage("@more#39@");
    EXPECT_EQ(seen(), "gm");
}

TEST_F(EntityTest, APropertyBelongsToTheComponentThatRegistersItLast) {
    const auto entity = entityOnStage({"a"});
    Probe* first = entity->componentNamed<Probe>("probe");
    // The two properties are views of one field: a life of 3 reads as 6 doubled, and 5 written to
    // the doubled one reads back as a life of 2.5. An empty value writes the default, 0.
    entity->setProperty(LIFE, 3);
    EXPECT_EQ(entity->property(DOUBLED), 6);
    first->setEntityProperty(DOUBLED, 5);
    EXPECT_EQ(first->entityProperty(LIFE), 2.5f);
    entity->setProperty(LIFE, boost::any());
    EXPECT_EQ(entity->property(LIFE), 0);

    // The new probe takes over the properties although the lookup by name still finds the first
    // one. Its life has a getter only, so the write of 1 is ignored and 7 is read.
    EXPECT_EQ(addProbe(*entity, "readOnly"), first) << "the first of a name is the one found";
    entity->setProperty(LIFE, 1);
    entity->setProperty("absent", 1);
    EXPECT_EQ(entity->property(LIFE), 7);
    EXPECT_EQ(entity->property<std::string>(LABEL), "readOnly");
    EXPECT_FALSE(entity->hasProperty("absent"));
    EXPECT_TRUE(entity->getProperty("absent").empty());
}

TEST_F(EntityTest, AComponentThatFailsLeavesNoTrace) {
    const auto entity = entityOnStage({"a"});
    entity->addComponent("unregistered");
    entity->addComponent("notAComponent");
    // The label becomes "broken", so the component fails after it has asked for updates. No
    // handler, property or update of it may remain.
    entity->addComponent("otherProbe", *Testing::treeFromJson(R"({"label": "bro", "label": "ken", "updates": true})"));
    EXPECT_EQ(entity->componentNamed("notAComponent"), nullptr);
    EXPECT_EQ(entity->componentNamed("otherProbe"), nullptr);
    EXPECT_EQ(entity->property<std::string>(LABEL), "a");
    entity->sendMessage(FIRST);
    EXPECT_EQ(nextFrame(), "a1 ");
}

TEST_F(EntityTest, TheLastSwitchOfUpdatesInAFrameWins) {
    const auto entity = entityOnStage({"a", "b"});
    Probe& a = *entity->componentNamed<Probe>("probe");
    Probe& b = *entity->componentNamed<Probe>("otherProbe");
    const auto set = [](Probe& probe, std::initializer_list<bool> switches) {
        for (const bool enabled : switches)
            probe.setUpdateEnabled(enabled);
    };

    set(a, {true, true});
    set(b, {true, false});
    EXPECT_EQ(nextFrame(), "au ");
    set(a, {false, true});
    set(b, {true});
    EXPECT_EQ(nextFrame(), "au bu ");
    set(a, {false, false});
    set(b, {false});
    EXPECT_EQ(nextFrame(), "");
    set(b, {true});
    set(a, {true});
    EXPECT_EQ(nextFrame(), "bu au ");
}

TEST_F(EntityTest, ComponentsHearOfTheSceneAndMayOutliveTheirEntity) {
    auto entity = Entity::create();
    // This reference keeps the component alive after its entity is gone.
    const engine::Ref<Probe> probe = addProbe(*entity, "a");
    addProbe(*entity, "b");
    seen();
    stage.scene().addChild(entity);
    EXPECT_TRUE(probe->container()->isActive());
    entity->removeFromParent();
    EXPECT_EQ(seen(), "a+ b+ a- b- ");
    EXPECT_STREQ(probe->className(), "Probe");

    const auto container = probe->container();
    entity.reset();
    stage.frame();
    EXPECT_EQ(container->entity(), nullptr);
    // With no entity left these calls do nothing and the property reads as its default, rather
    // than throwing.
    probe->setUpdateEnabled(true);
    probe->sendMessage(FIRST);
    EXPECT_EQ(probe->entityProperty(LIFE), 0);
    EXPECT_EQ(nextFrame(), "");
}

TEST_F(EntityTest, ChildrenAreDrawnInTheOrderOfAddingWhateverTheirZ) {
    struct Mark : engine::Node {
        void draw(engine::Renderer&, const engine::Transform&) override { journal += std::to_string(getZOrder()); }
    };
    const auto entity = entityOnStage({});
    for (const int z : {2, -1, 1})
        entity->addChild(engine::make<Mark>(), z);
    // The journal holds the Z values 2, -1 and 1 without separators, in the order of adding.
    EXPECT_EQ(nextFrame(), "2-11");
}

}  // namespace
}  // namespace kro::Core
