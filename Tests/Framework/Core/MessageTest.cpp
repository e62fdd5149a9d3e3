/*
 * Covers the pieces that messages and layouts are built from, each apart from entities: names,
 * typed parameters, conversion from boost::any, handlers, layout bindings and the class registry.
 * A key fixes the type under which a value is stored and read, and conversions that fail are
 * reported as warnings, which LogCapture collects. Receiver and Panel are small users of the
 * support classes, and the stage supplies the frames for whatever is deferred.
 */
#include <gmock/gmock.h>

#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "KroFramework/Core/MessageSupport.h"
#include "KroFramework/Core/ObjectContrainer.h"
#include "KroFramework/Utilities/CallFunctionImmediately.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"
#include "Tests/Support/Trees.h"

namespace kro::Core {
namespace {

using namespace Utilities;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Name PING = "@ping@";
constexpr Name PONG = "@pong@";
constexpr Key<float> SPEED = "@speed@";
constexpr Key<std::string> TITLE = "@title@";
// Reference keys carry the object itself, not a copy; this one only for reading, the next also for
// writing.
constexpr Key<const std::vector<int>&> VIEWED = "@viewed@";
constexpr Key<std::vector<int>&> FILLED = "@filled@";

TEST(Name, IsComparedByTextAndOutlivesTheStringItIsMadeOf) {
    // Checked at compile time, so comparing names must remain usable in constant expressions.
    static_assert(PING == Name("@ping@") && PING != PONG);
    // The string is a temporary that ends with this statement, so the name must not depend on its
    // buffer.
    const Name made = std::string("@pi") + "ng@";
    EXPECT_TRUE(made == PING && made == "@ping@" && made == std::string("@ping@"));

    // These two have the same hash.
    ASSERT_EQ(Name("declinate").hash(), Name("macallums").hash());
    // An equal hash is not enough for equality; the texts must be compared too.
    EXPECT_FALSE(Name("declinate") == Name("macallums"));
}

TEST(Parameters, AKeyConvertsWhatIsStoredAndCarriesReferences) {
    Testing::LogCapture log;
    std::vector<int> numbers{1};
    // The int and the literal are converted to the types of their keys as they go in. Of the two
    // speeds the first one stays, so four entries are left, whereas set() below does replace a
    // value.
    Parameters parameters{{SPEED, 2}, {TITLE, "text"}, {VIEWED, numbers}, {FILLED, numbers}, {SPEED, 9}};
    EXPECT_EQ(parameters.get(SPEED), 2.0f);
    EXPECT_EQ(parameters.get<std::string>(TITLE), "text");
    EXPECT_EQ(&parameters.get(VIEWED), &numbers);
    EXPECT_EQ(&any_cast_cref<std::vector<int>>(parameters.valueOf(VIEWED)), &numbers);
    parameters.get(FILLED).push_back(2);
    EXPECT_THAT(numbers, ElementsAre(1, 2));
    EXPECT_EQ(parameters.set(SPEED, 3).get(SPEED), 3.0f);
    EXPECT_EQ(parameters.size(), 4u);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST(AnyCast, AnAbsentValueIsSilentlyTheDefaultAndAnotherTypeAlsoWarns) {
    Testing::LogCapture log;
    bool flag = true;
    get_from_any(boost::any(), flag);
    EXPECT_FALSE(flag);
    // Writes into the fallback object for an absent value. The next call has to yield an empty
    // vector again, so nothing written there may carry over.
    any_cast_ref<std::vector<int>>(boost::any()).push_back(1);
    EXPECT_THAT(any_cast_ref<std::vector<int>>(boost::any()), IsEmpty());
    EXPECT_THAT(log.takeWarnings(), IsEmpty());

    // Numbers are not converted when a value is read: a long long asked for as an int gives 0 and
    // a warning that names the stored type.
    boost::any wide = 5LL;
    EXPECT_EQ(any_cast<int>(wide), 0);
    // PONG is a plain name without a type, so the literal is not turned into a string on the way
    // in, and reading it as one gives the default and a warning.
    EXPECT_EQ(Message::create(PING, {{PONG, "literal"}})->get<std::string>(PONG), "");
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("long long"), HasSubstr("@pong@")));
}

struct Receiver : MessageSupport {
    explicit Receiver(std::vector<std::string>& heard) : heard(heard) {
        registerMessageHandler(PING, &Receiver::onPing);
        // A second handler for the same name is ignored, so this one must never run.
        registerMessageHandler(PING, [] { ADD_FAILURE() << "the first handler stays"; });
        registerMessageHandler(PONG, [&heard] { heard.push_back("pong"); });
    }

    void onPing(const Message& message) { heard.push_back(message.get(TITLE)); }

    std::vector<std::string>& heard;
};

TEST(MessageSupport, DeliversNowOrOnTheNextFrameInOrder) {
    Testing::Stage stage;
    std::vector<std::string> heard;
    Receiver receiver(heard);
    // Two separate deferred sends arrive in the same frame in the order of sending, while the
    // immediate message sent last overtakes both.
    receiver.sendMessage(PING, {{TITLE, "first"}}, Delivery::Deferred);
    receiver.sendMessages({Message::create(PONG), Message::create("unhandled")}, Delivery::Deferred);
    receiver.sendMessage(PING, {{TITLE, "now"}});
    EXPECT_THAT(heard, ElementsAre("now"));
    stage.frame();
    EXPECT_THAT(heard, ElementsAre("now", "first", "pong"));
}

TEST(MessageSupport, ADeferredMessageDiesWithItsReceiver) {
    Testing::Stage stage;
    std::vector<std::string> heard;
    // The receiver is a temporary and is gone at the end of this statement, before the frame that
    // would deliver the message.
    Receiver(heard).sendMessage(PONG, Delivery::Deferred);
    stage.frame();
    EXPECT_THAT(heard, IsEmpty());
}

struct Panel : engine::Node, ObjectContrainer, DynamicCreationSupport {
    // One list answers every question of the loader: which member, which button handler, which
    // property. Where a name is listed twice, the first entry is used.
    void describe(LayoutBindings& layout) override {
        layout.member("picture", picture);
        layout.member("any", anyNode);
        layout.button("plain", &Panel::onPlain);
        layout.button("plain", [] { ADD_FAILURE() << "the first entry wins"; });
        layout.button("withSender", &Panel::onWithSender);
        layout.property("offset", offset);
    }

    void onPlain() { ++presses; }
    void onWithSender(engine::Node* node) { sender = node; }

    engine::Ref<engine::Sprite> picture;
    engine::Node* anyNode = nullptr;
    engine::Node* sender = nullptr;
    engine::Point offset;
    int presses = 0;
};

TEST(ObjectContrainer, HoldsTheLastNodeOfANameButNeverItself) {
    auto panel = engine::make<Panel>();
    panel->addObject("a", engine::make<engine::Node>());
    const engine::WeakRef<engine::Node> first = panel->getObject("a");
    ASSERT_TRUE(first);
    // Replaces the first node, whose weak reference then turns false because nothing else holds
    // it. The panel may be stored under a name of its own, but without counting a reference to
    // itself, which would keep it alive forever.
    panel->addObject("a", panel);
    EXPECT_FALSE(first);
    EXPECT_EQ(panel->getObject<Panel>("a"), panel.get());
    EXPECT_EQ(panel->getObject("b"), nullptr);
    EXPECT_EQ(panel->referenceCount(), 1);
}

TEST(LayoutBindings, AnswerTheLoadersQuestionsFromOneList) {
    Testing::LogCapture log;
    const auto panel = engine::make<Panel>();
    const auto node = engine::make<engine::Node>();
    engine::Object* object = node;
    EXPECT_TRUE(panel->onAssignMember("any", object, Panel::kAssign));
    // "plain" is listed as a button, so it is not a member and the answer is false.
    EXPECT_FALSE(panel->onAssignMember("plain", object, Panel::kAssign));
    // The name is known, so the answer is true, but a plain node is no Sprite: the member stays
    // null and a warning says why.
    EXPECT_TRUE(panel->onAssignMember("picture", object, Panel::kAssign));
    EXPECT_EQ(panel->picture.get(), nullptr);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("\"picture\" of Panel is a Sprite")));

    engine::Object* fetched = nullptr;
    // The same entry also works the other way and reads the member back into the pointer.
    EXPECT_TRUE(panel->onAssignMember("any", fetched, Panel::kFetch));
    EXPECT_EQ(fetched, object);

    panel->onResolveSelector("plain").handler(node);
    panel->onResolveSelector("withSender").handler(node);
    EXPECT_EQ(panel->presses, 1);
    EXPECT_EQ(panel->sender, node.get());
    EXPECT_FALSE(panel->onResolveSelector("any"));

    const auto properties = Testing::treeFromJson(R"({"offset": "{3, 4}", "unknown": 1})");
    for (const FptEntry& property : *properties)
        EXPECT_EQ(panel->onAssignCustomProperty(property), property.first == "offset");
    EXPECT_EQ(panel->offset, (engine::Point{3, 4}));
}

TEST(ClassRegistry, TheNewestRegistrationOfAnExactNameWins) {
    // A list of its own keeps these names out of the global one.
    dynamic_class_table* list = nullptr;
    const Creatable<engine::Node> older{"Panel", &list};
    const Creatable<Panel> newer{"Panel", &list};
    const Creatable<engine::Node> other{"Other", &list};

    EXPECT_NE(dynamic_cast<Panel*>(dynamic_class_create("Panel", list).get()), nullptr);
    EXPECT_EQ(dynamic_class_create("panel", list).get(), nullptr);
    EXPECT_EQ(dynamic_class_query("Panel"), nullptr) << "the global list is another";

    // Each call of next continues where the last call stopped, so the order of the calls matters,
    // and the braces evaluate them from left to right. New entries go to the front of the list.
    const std::vector walked{dynamic_class_first(list), dynamic_class_next(list), dynamic_class_next(list),
                             dynamic_class_next(list)};
    EXPECT_THAT(walked, ElementsAre(&other, &newer, &older, nullptr));

    std::string names;
    const auto gather = [](const char* name, const dynamic_class_table*, void* out) {
        *static_cast<std::string*>(out) += name;
    };
    EXPECT_EQ(dynamic_class_iterate(gather, list, &names), 3);
    // The older "Panel" is hidden from creation by name, but the walk still visits it.
    EXPECT_EQ(names, "OtherPanelPanel");
}

TEST(CallFunctionImmediately, ACopyRunsOnceOnTheNextFrameWithItsOwnTarget) {
    Testing::Stage stage;
    EXPECT_EQ(CallFunctionImmediately::create(nullptr).get(), nullptr);

    std::vector<Panel*> targets;
    const auto action = CallFunctionImmediatelyOnTarget<Panel>::create([&](Panel* panel) { targets.push_back(panel); });
    const auto panel = stage.add(engine::make<Panel>());
    // Each node runs its own clone, so the clones can have different targets. The scene is not a
    // Panel, and its function therefore receives null.
    panel->runAction(action->clone());
    stage.scene().runAction(action->clone());
    // A second frame shows that neither function runs again.
    stage.frames(2);
    EXPECT_THAT(targets, ElementsAre(panel.get(), nullptr));
}

}  // namespace
}  // namespace kro::Core
