/*
 * Checks how stars reported during a battle change the kept count and the battle clock, with the
 * stage's frozen time stepping the countdown.
 */
#include <gtest/gtest.h>

#include "KroFramework/Core/Message.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {
namespace {

using namespace Game::UI;
using Game::Model::Data::NOTIFY_BATTLE_STARS;
using Game::Model::Data::PARAMETER_BATTLE_STARS;

class BattleParts : public testing::Test {
protected:
    Stage stage;
    engine::Ref<engine::Node> node = stage.add(engine::make<engine::Node>());
};

TEST_F(BattleParts, EveryStarIsKeptAndOnlyTheThirdCutsTheBattleToItsNextTick) {
    BattleClock clock{*node};
    bool over = false;
    clock.start(100, nullptr, [&] { over = true; });
    int won = 0;
    // The number given, what the screen keeps, the star it raises, and the seconds left after it.
    for (const auto& [stars, kept, raised, seconds] :
         {std::tuple{0, 0, 0, 100}, {1, 1, 1, 100}, {-1, 1, 0, 100}, {2, 2, 2, 100}, {4, 4, 0, 100}, {3, 3, 3, 1}}) {
        // The count in won carries over from row to row: after 1 a -1 changes nothing, and after 2
        // a 4 is refused, so 3 can still be raised.
        const Core::Message message(NOTIFY_BATTLE_STARS, {{PARAMETER_BATTLE_STARS, stars}});
        EXPECT_EQ(takeStars(message, won, clock), raised) << stars;
        EXPECT_EQ(won, kept) << stars;
        EXPECT_EQ(clock.seconds, seconds) << stars;
    }
    // The third star left 1 s, and the end comes kTimeOverDelay after that; the two checks stand
    // 0.1 s either side of it.
    stage.advance(1.0 + kTimeOverDelay - 0.1);
    EXPECT_FALSE(over);
    stage.advance(0.2);
    EXPECT_TRUE(over);
}

}  // namespace
}  // namespace kro::Testing
