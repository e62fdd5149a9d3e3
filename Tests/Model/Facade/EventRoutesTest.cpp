/*
 * Raises model events by hand and checks which of them reach the scene, in what order and by which
 * way of delivery. The model under test gets an event through raise, the frontend of the fixture
 * records what comes out, and delivered reads that record and empties it, so a check sees what
 * came since the one before. The tests vary the state that decides the route: whether the scene is
 * ready or exists, whether a building is recovering, and whether the player is at home.
 */
#include "Tests/Model/Support/ModelFixture.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::Model::Data;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class EventRoutes : public ModelFixture {
protected:
    // The clear has to come last, so that whatever the login and the inbox event sent does not
    // count in a test's first delivered().
    EventRoutes() {
        logInWith([](auto& player) { player.addBuilding("Cannon"); });
        raise(NOTIFY_INBOX_ARRIVED);
        frontend.messages.clear();
    }

    // The event is a local that is gone when the call returns, so the model needs a copy of its
    // own for an event that it holds back.
    static void raise(Name name, Core::Parameters parameters = {}) {
        CDataEvent event(name, std::move(parameters));
        EXPECT_EQ(model().OnDataEvent(&event), 0);
    }

    /// What the scene has been sent since the last call, with "ui " or "now " before a name that took that way.
    std::vector<std::string> delivered() {
        std::vector<std::string> names;
        // The exchange empties the record in the same step. The mark for the UI is tested first,
        // so a message with both marks reads "ui ".
        for (const auto& message : std::exchange(frontend.messages, {}))
            names.push_back((message.toUiOnly                                ? "ui "
                             : message.delivery == Core::Delivery::Immediate ? "now "
                                                                             : "") +
                            message.name.str());
        return names;
    }
};

TEST_F(EventRoutes, EachEventTakesItsOwnWay) {
    for (const Name name :
         {NOTIFY_WEAPONLEVEL_END, NOTIFY_BUILDING_MOVED, NOTIFY_CHAT_MSG, NOTIFY_TRAP_REPAIR_COMPLETED})
        raise(name);
    // Four events go in and three come out. ElementsAre allows no extras, so this also shows that
    // NOTIFY_WEAPONLEVEL_END sends nothing to the scene.
    EXPECT_THAT(delivered(), ElementsAre(NOTIFY_BUILDING_MOVED.str(), "ui " + NOTIFY_CHAT_MSG.str(),
                                         "now " + NOTIFY_TRAP_REPAIR_COMPLETED.str()));
}

TEST_F(EventRoutes, EventsWaitForTheSceneAndThenGoToTheObjects) {
    model().SetSceneReady(false);
    raise(NOTIFY_CHAT_MSG);
    model().SetSceneReady(true);
    frontend.sceneExists = false;
    raise(NOTIFY_TRAP_REPAIR_COMPLETED);
    // Making the scene ready does not by itself send what was held, or the chat message would show
    // here.
    EXPECT_THAT(delivered(), IsEmpty());

    frontend.sceneExists = true;
    raise(NOTIFY_BUILDING_MOVED);
    // The next event that finds the scene there takes the held ones along ahead of itself, in the
    // order raised. They come without the "ui " or "now " that the same names have when sent
    // straight away.
    EXPECT_THAT(delivered(),
                ElementsAre(NOTIFY_CHAT_MSG.str(), NOTIFY_TRAP_REPAIR_COMPLETED.str(), NOTIFY_BUILDING_MOVED.str()));
}

TEST_F(EventRoutes, ARecoveringBuildingsEventsWaitUntilItHasRecovered) {
    const Core::Parameters five{{PARAMETER_ID, 5}};
    for (const Name name : {NOTIFY_BUILDING_INITIAL_HP, NOTIFY_BOOST_START, NOTIFY_BUILDING_RECOVER_HP})
        raise(name, five);
    // Building 6 shows that the wait is kept per building: its event passes while the boost of
    // building 5 is held. The two health events of building 5 pass as well.
    raise(NOTIFY_BUILDING_MOVED, {{PARAMETER_ID, 6}});
    EXPECT_THAT(delivered(), ElementsAre(NOTIFY_BUILDING_INITIAL_HP.str(), NOTIFY_BUILDING_RECOVER_HP.str(),
                                         NOTIFY_BUILDING_MOVED.str()));

    // The held boost event comes out before the event that released it.
    raise(NOTIFY_BUILDING_RECOVER_HP_COMPLETED, five);
    EXPECT_THAT(delivered(), ElementsAre(NOTIFY_BOOST_START.str(), NOTIFY_BUILDING_RECOVER_HP_COMPLETED.str()));
}

TEST_F(EventRoutes, AReloadedVillageHoldsNothingBackForGood) {
    const int cannon = building("Cannon").id();
    // The health is edited on the server before the village is fetched, so that the reply carries
    // it. The move follows settle, so that it acts on the reloaded cannon.
    const auto reloadWithHealth = [&](int percent) {
        server.edit(uid(), [=](auto& player) { player.health("Cannon", percent); });
        model().GetUserData(uid());
        settle();
        model().Move(cannon, 30, 6);
    };

    advance(2s);
    reloadWithHealth(10);
    EXPECT_THAT(frontend.take(NOTIFY_BUILDING_MOVED), IsEmpty());
    advance(30s);
    EXPECT_THAT(frontend.take(NOTIFY_BUILDING_MOVED), SizeIs(1));

    // Two moves are made and one message is expected. The second reload finds the cannon at full
    // health, so nothing left from the 10 percent village may hold its move back.
    reloadWithHealth(10);
    reloadWithHealth(100);
    EXPECT_THAT(frontend.take(NOTIFY_BUILDING_MOVED), SizeIs(1));
}

TEST_F(EventRoutes, AwayFromHomeTheSnapshotFollowsButTheSceneIsSpared) {
    const int cannon = building("Cannon").id();
    const Core::Parameters upgrade{{PARAMETER_ID, cannon}, {PARAMETER_LEVEL, 2}};

    model().searchBattle([] {}, /*battleId=*/2);
    raise(NOTIFY_BUILDING_UPGRADE_COMPLETED, upgrade);
    raise(NOTIFY_BUILDING_STORAGE_CHANGED);
    EXPECT_THAT(delivered(), IsEmpty());
    // The event names level 2. The user from localUserReally takes it on, while the one from
    // localUser still has level 0.
    EXPECT_EQ(model().localUserReally()->findBuilding(cannon)->level(), 2);
    EXPECT_EQ(model().localUser()->findBuilding(cannon)->level(), 0);

    bool arrived = false;
    model().visitUser(server.bots().back(), [&] { arrived = true; });
    runUntil([&] { return arrived; });
    EXPECT_EQ(model().localUser()->villageState(), &model().otherVillage());
    EXPECT_THAT(model().currentSceneOwner()->buildings(), SizeIs(model().otherVillage().buildings().size()));

    model().SetSceneReady(true);
    raise(NOTIFY_BUILDING_INITIAL_HP, {{PARAMETER_ID, cannon}});
    raise(NOTIFY_BOOST_COMPLETED, {{PARAMETER_ID, cannon}});
    // The storage event was raised before the visit and arrives now that the scene is ready.
    // Contains leaves room for messages that the visit itself sends.
    EXPECT_THAT(delivered(),
                testing::AllOf(Contains(NOTIFY_BUILDING_STORAGE_CHANGED.str()), Contains(NOTIFY_BOOST_COMPLETED.str()),
                               Not(Contains(NOTIFY_BUILDING_INITIAL_HP.str()))));
}

TEST_F(EventRoutes, GiftsAndBroadcastsArePrompted) {
    // The award's prompt is put together from the numbers, 25 being the amount, while the
    // broadcast's text is shown as it came.
    model().PresentGameAward(1, 4, 0, 25);
    ResSystemBroadcast broadcast;
    broadcast.set_message("Rain at noon");
    push(FrameType::SystemBroadcast, broadcast);
    EXPECT_THAT(frontend.prompts, ElementsAre("Received: 25 Gems", "Rain at noon"));
}

}  // namespace
}  // namespace kro::Testing
