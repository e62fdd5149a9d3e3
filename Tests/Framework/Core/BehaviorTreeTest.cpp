/*
 * Drives composites and a leaf directly with tick(), and a whole node through updateForBt().
 * Scripted children append to one shared string, so a single comparison shows which children ran,
 * in what order, and which were still open between ticks.
 */
#include <gmock/gmock.h>

#include "KroFramework/BehaviorTree/BehaviorTreeNode.h"

namespace kro::BehaviorTree {
namespace {

// The index of a letter is the value of the BT_RESULT it stands for, in both directions, so the
// order here must match the enum.
constexpr std::string_view kResultLetters = "SFR";

/// Answers with the letters of its script in turn, and traces "(" at its start, its name at each update, ")" at its
/// end.
class Scripted : public BtTask {
public:
    Scripted(char name, std::string script, std::string& trace) : _name(name), _script(script), _trace(trace) {}

private:
    void onInitialize() override { _trace += '('; }
    void onTerminate(BT_RESULT) override { _trace += ')'; }
    BT_RESULT update() override {
        // at() throws once the script is used up, so a child ticked more often than its row
        // foresees fails the test.
        _trace += _name;
        return static_cast<BT_RESULT>(kResultLetters.find(_script.at(_turn++)));
    }

    char _name;
    std::string _script;
    std::string& _trace;
    std::size_t _turn = 0;
};

TEST(BehaviorTree, EachKindOfCompositeWalksItsChildrenInItsOwnWay) {
    // In the sequence row the first tick leaves b running and so without ")". The second starts a
    // again but resumes b without a new "(". The non-priority selector instead goes straight back
    // to b. Kind 5 ticks neither child and fails.
    const struct {
        BT_NODE_TYPE kind;
        const char* a;
        const char* b;
        const char* threeTicks;
    } cases[] = {
        {BT_SEQUENCE, "SSF", "RS", "(a)(b=R (a)b)=S (a)=F "},
        {BT_PARALLEL, "SSF", "RS", "(a)(b=R (a)b)=S (a)=F "},
        {BT_PRIORITY_SELECTOR, "FSF", "RF", "(a)(b=R (a)=S (a)b)=F "},
        {BT_NON_PRIORITY_SELECTOR, "FS", "RF", "(a)(b=R b)=F (a)=S "},
        {BT_NODE_TYPE{5}, "", "", "=F =F =F "},
    };
    for (const auto& row : cases) {
        // The children keep a reference to this string, so it must be declared before the root.
        std::string trace;
        BtComposite root(row.kind, "root", std::make_unique<Scripted>('a', row.a, trace),
                         std::make_unique<Scripted>('b', row.b, trace));
        for (int i = 0; i < 3; ++i) {
            const BT_RESULT result = root.tick();
            trace += {'=', kResultLetters[result], ' '};
        }
        EXPECT_EQ(trace, row.threeTicks) << "kind " << row.kind;
    }
    EXPECT_EQ(BtComposite(BT_SEQUENCE, "empty").tick(), BT_SUCCESS);
    EXPECT_EQ(BtComposite(BT_NON_PRIORITY_SELECTOR, "empty").tick(), BT_FAILURE);
    EXPECT_EQ(BtLeafTask().tick(), BT_SUCCESS);
}

TEST(BehaviorTree, ANodeTicksAtOnceThenWithinEveryFifthOfASecond) {
    int ticks = 0;
    BehaviorTreeNode node;
    node.updateForBt(1);
    node.setBehaviorTree(std::make_unique<BtLeafTask>("count", [&ticks] {
        ++ticks;
        return BT_RUNNING;
    }));
    node.updateForBt(0);
    node.updateForBt(0);
    EXPECT_EQ(ticks, 1);
    // Without this call a further update of 0 seconds would not tick, as the pair above shows.
    node.invalidUpdateForBt();
    node.updateForBt(0);
    EXPECT_EQ(ticks, 2);
    node.updateForBt(0.2f);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace kro::BehaviorTree
