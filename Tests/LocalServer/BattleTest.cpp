/*
 * Checks how the local server carries a battle from search to booking. A search opens a battle on
 * the village chosen with setNextOpponent; submit then sends numbered parts of its recording, and
 * part 0 ends it and has its result booked. The tests compare what both players hold, their
 * trophies and their logs afterwards. Most defenders log out first, because a player who is in the
 * game is not open to a raid, and pass moves the server's time on where shields or battles have to
 * run out.
 */
#include <array>
#include <functional>

#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using namespace Server;

// Appends without looking for an entry of the same type, which the tests of doubled entries rely
// on.
void addResource(google::protobuf::RepeatedPtrField<Resource>& list, int type, int amount) {
    Resource& resource = *list.Add();
    resource.set_resource_type(type);
    resource.set_resource_amount(amount);
}

// Appends as addResource does, so a kind can be named twice. The level is 1 throughout.
void addTroop(google::protobuf::RepeatedPtrField<Troop>& list, int unit, int amount) {
    Troop& troop = *list.Add();
    troop.set_weapon_id(unit);
    troop.set_weapon_level(1);
    troop.set_amount(amount);
}

// A report as the game would send it: report(3, 12, 1200) claims 90 percent damage, 1200 gold and
// 12 archers. The trophies stay 0, since the server works them out itself. Gold is listed even
// when it is 0, so it is the first loot entry; archers are left out when there are none.
BattleResult report(int stars, int archers, int gold = 0) {
    BattleResult result;
    result.set_damage(stars * 30);
    result.set_stars(stars);
    result.set_trophy(0);
    addResource(*result.mutable_loot_resource(), kGold, gold);
    if (archers != 0)
        addTroop(*result.mutable_used_troops(), kArcher, archers);
    return result;
}

/// A hit on a producer that the report says gave so much.
void addProducerLoot(BattleResult& result, const Building& producer, int resource, int amount) {
    // The report's whole loot is left alone, so a caller can make the whole and the producer's
    // part disagree.
    BuildingDamage& damage = *result.add_building_damages();
    damage.set_obj_id(producer.id());
    damage.set_building_type_id(producer.building_type_id());
    damage.set_percent(50);
    addResource(*damage.mutable_loot_resource(), resource, amount);
}

// With a battle id from the player's log it asks for revenge on that raider; with 0 the field
// stays unset and the search is an ordinary one.
ServerFrame search(Player& player, int revenge = 0) {
    auto request = player.request<ReqSearchOpponent>();
    if (revenge != 0)
        request.set_battle_id(revenge);
    return player.ask(FrameType::SearchOpponent, request);
}

// Parts count from 1, and part 0 is the last, which ends the battle. The battle id stays 0 even
// for a revenge, so the server has to know the open battle by its player. Each part carries the
// result so far, not what was added since the last one.
ServerFrame submit(Player& player, int part, const BattleResult& result, const std::string& chunk = {}) {
    auto request = player.request<ReqSubmitBattle>();
    request.set_battle_id(0);
    request.set_snapshot_id(part);
    request.set_serials(chunk);
    *request.mutable_battle_result() = result;
    return player.ask(FrameType::SubmitBattle, request);
}

// Fetches the log anew, newest battle first. It returns a copy, which a caller may loop over after
// the reply itself is gone.
auto logOf(Player& player) {
    return player.fetch<ReqBattleLog, ResBattleLog>(FrameType::BattleLog).battle_logs();
}

// Gives a code other than 0 when the battle is not in the asking player's log, because he had no
// part in it or because it was forgotten.
ServerFrame replay(Player& player, int battleId) {
    ReqBattlePlayback request;
    request.set_battle_id(battleId);
    return player.ask(FrameType::BattlePlayback, request);
}

class ServerBattle : public ServerFixture {
protected:
    // An attacker with known means: 20 archers, 1000 gold to pay searches from, 5 trophies to
    // lose, and a shield that ends when he attacks.
    Player& raider(const std::string& name) {
        return join(name, [](PlayerEditor& edit) { edit.troops("Archer", 20).gold(1000).trophies(5).shield(1h); });
    }

    /// Of a resource, what the player has in store and what his producers have made.
    int holds(const Player& player, int resource) {
        // Reads the server's own copy, which is right even when the player is offline. Resource
        // types count from 1 and the list from 0, hence the - 1.
        const ResUserData village = server->userData(player.uid());
        int total = village.user_info().resources(resource - 1).resource_amount();
        for (const Building& building : village.buildings()) {
            if (row(building.building_type_id()).product == resource)
                total += WebReply{building.extra()}.number("storage");
        }
        return total;
    }
};

TEST_F(ServerBattle, ARaidIsBookedOnceAndCanBeReplayedAndAvenged) {
    Player& ann = raider("ann");
    Player& bob = join("bob", [](PlayerEditor& edit) {
        edit.gold(5000).trophies(100).troops("Archer", 1).produced("Gold Mine", 400);
    });
    const int mine = bob.building(kGoldMine).id();
    bob.logOut();

    server->setNextOpponent(bob.uid());
    const auto found = search(ann).as<ResSearchOpponent>();
    EXPECT_EQ(found.battle_id(), 0);
    EXPECT_EQ(found.attack_troops(0).amount(), 20);
    // Ann's 5 trophies are all that she can lose.
    EXPECT_EQ(found.opponent_info().loose_trophy(), -5);
    ASSERT_EQ(found.opponent_info().loot_resource_size(), 3);
    EXPECT_EQ(found.opponent_info().loot_resource(0).resource_amount(), 1000);
    // Searching for an opponent costs her the shield.
    EXPECT_EQ(ann.village().user_info().shield_expire(), 0);
    bob.connect();
    // Code 31 keeps the defender out while the battle on him is open.
    EXPECT_EQ(bob.gameLogin().code(), 31);

    const std::string longChunk(2000, 'b');
    // The three reports claim 5, 8 and 12 archers and 300, 500 and 1200 gold. They replace each
    // other: ann ends with 20 - 12 = 8 archers, not with 20 - 25.
    EXPECT_EQ(submit(ann, 1, report(1, 5, 300), "a").as<ResSubmitBattle>().snapshot_id(), 1);
    submit(ann, 2, report(1, 8, 500), longChunk);
    BattleResult result = report(3, 12, 1200);
    BuildingDamage& damage = *result.add_building_damages();
    damage.set_obj_id(mine);
    damage.set_building_type_id(kGoldMine);
    damage.set_percent(100);
    // 200 of the 1200 gold come from the mine, so the stores give 1000: bob keeps 4000 of his
    // 5000, and the mine 200 of its 400.
    addResource(*damage.mutable_loot_resource(), kGold, 200);
    const auto accepted = submit(ann, 0, result, "c").as<ResSubmitBattle>();
    EXPECT_EQ(accepted.result(), 1);
    EXPECT_GE(accepted.battle_id(), 1000);
    EXPECT_NE(submit(ann, 0, result).code(), 0) << "it is over";

    // The attacker gains exactly what the defender loses.
    const int stake = found.opponent_info().win_trophy();
    EXPECT_EQ(ann.amount(kGold), 1000 - tables.searchCost[0] + 1200);
    EXPECT_EQ(ann.units(kArcher), 8);
    EXPECT_EQ(ann.village().user_info().trophy(), 5 + stake);
    EXPECT_EQ(bob.gameLogin().as<ResUserData>().user_info().trophy(), 100 - stake);
    EXPECT_EQ(bob.amount(kGold), 4000);
    EXPECT_EQ(bob.extra(kGoldMine).number("storage"), 200);
    EXPECT_EQ(bob.extra(kGoldMine).text("hp"), "0");

    const BattleLog defence = logOf(bob).at(0);
    // Type 2 marks the defender's side of the battle, where the trophies are negative.
    EXPECT_EQ(std::tuple(defence.type(), defence.user_name(), defence.result().trophy()), std::tuple(2, "ann", -stake));
    EXPECT_TRUE(defence.playback_length() > 30 && defence.has_revenge_id() && defence.revenge_id() == 0);
    // Built after the raid, the cannon must not show in the playback, which has as many buildings
    // as ann found.
    bob.create(kCannon, 50);
    const auto playback = replay(bob, defence.battle_id()).as<ResBattlePlayback>();
    EXPECT_EQ(playback.serials(), "a" + longChunk + "c");
    EXPECT_EQ(playback.buildings_size(), found.opponent_info().buildings_size());
    EXPECT_NE(replay(join("eve"), defence.battle_id()).code(), 0);

    // Code 25 refuses revenge while ann is in the game. Once she has left, the search opens under
    // the id of the old battle rather than 0.
    EXPECT_EQ(search(bob, defence.battle_id()).code(), 25);
    ann.logOut();
    const int gold = bob.amount(kGold);
    EXPECT_EQ(search(bob, defence.battle_id()).as<ResSearchOpponent>().battle_id(), defence.battle_id());
    EXPECT_EQ(bob.amount(kGold), gold) << "a revenge is free";
    // Even a revenge without a star uses up the right to it. The raid is now the second entry of
    // the log, behind the revenge, and names it.
    submit(bob, 0, report(0, 1));
    EXPECT_NE(search(bob, defence.battle_id()).code(), 0);
    EXPECT_NE(logOf(bob).at(1).revenge_id(), 0);
}

TEST_F(ServerBattle, AShieldOrAnotherAttackerKeepsARaiderOut) {
    Player& ann = raider("ann");
    Player& eve = raider("eve");
    Player& bob = join("bob", [](PlayerEditor& edit) { edit.shield(1min); });
    bob.logOut();
    const auto attackBob = [&](Player& attacker) {
        server->setNextOpponent(bob.uid());
        return search(attacker).code();
    };
    // Code 26 means a shield and code 31 another attacker. The shield is over at the very minute
    // for which it was given.
    EXPECT_EQ(attackBob(ann), 26);
    pass(1min);
    EXPECT_EQ(attackBob(ann), 0);
    EXPECT_EQ(attackBob(eve), 31);
    // Losing the connection ends ann's hold on bob without any submit.
    server->dropConnection(ann.uid());
    EXPECT_EQ(attackBob(eve), 0);
}

TEST_F(ServerBattle, SearchingAgainAndAgainKeepsTheDefenderOutForOneBattleAtMost) {
    Player& ann = join("ann");
    Player& bob = raider("bob");
    server->setNextOpponent(ann.uid());
    ann.logOut();
    ASSERT_EQ(search(bob).code(), 0);
    submit(bob, 0, report(1, 1));
    // Both sides know the battle by the same id, so bob's log gives the one that ann needs for her
    // revenge.
    const int raid = logOf(bob).at(0).battle_id();
    ann.logIn("ann");
    bob.logOut();

    // The revenge is free, and never submitted; each search opens the battle anew.
    bob.connect();
    int minutesKeptOut = 0;
    // The order matters: the search opens the battle again, and only then does bob try to come in.
    // The loop ends when his login succeeds, which leaves him in the game; the limit of 60 ends it
    // if he is never let in.
    while (search(ann, raid).code() == 0 && bob.gameLogin().code() == 31 && minutesKeptOut < 60) {
        ++minutesKeptOut;
        pass(1min);
    }
    EXPECT_EQ(minutesKeptOut, 5);
    // Bob is in the game now, so the revenge is refused.
    EXPECT_EQ(search(ann, raid).code(), 25);

    bob.logOut();
    EXPECT_EQ(search(ann, raid).code(), 0);
    bob.connect();
    // The battle opens, but bob has just been kept out for a whole battle's length, so this one
    // does not bar his login.
    EXPECT_EQ(bob.gameLogin().code(), 0) << "not again so soon";
}

TEST_F(ServerBattle, ADefenderWhoMayComeInIsStillRaidedByOneAttackerAtATime) {
    Player& ann = raider("ann");
    Player& eve = raider("eve");
    Player& bob = join("bob");
    bob.logOut();
    const auto attackBob = [&](Player& attacker) {
        server->setNextOpponent(bob.uid());
        return search(attacker).code();
    };
    ASSERT_EQ(attackBob(ann), 0);
    submit(ann, 0, report(1, 1));

    // Bob has been kept out for one battle's length lately, so the next battle leaves him free to come in.
    pass(6min);
    EXPECT_EQ(attackBob(ann), 0);
    // Bob may come in, yet a second attacker is still refused.
    EXPECT_EQ(attackBob(eve), 31);
    bob.connect();
    const ResUserData before = bob.gameLogin().as<ResUserData>();
    // Taken after the search has been paid for, so any change from here on comes from the report.
    const int annsTrophies = ann.village().user_info().trophy();
    const int annsGold = ann.amount(kGold);

    // His client plays on with the village that it was given, so the battle may change nothing of it.
    BattleResult result = report(3, 5, 500);
    addProducerLoot(result, bob.building(kGoldMine), kGold, 100);
    // The report is accepted, since ann's client did nothing wrong, but it moves neither gold nor
    // trophies.
    EXPECT_EQ(submit(ann, 0, result).as<ResSubmitBattle>().result(), 1);
    EXPECT_EQ(bob.village().SerializeAsString(), before.SerializeAsString());
    // The one entry is the first raid; the second is not in bob's log.
    EXPECT_EQ(logOf(bob).size(), 1);
    // The archers are spent all the same: 1 in the first battle and 5 in this one.
    EXPECT_EQ(ann.units(kArcher), 20 - 1 - 5);
    EXPECT_EQ(ann.amount(kGold), annsGold);
    EXPECT_EQ(ann.village().user_info().trophy(), annsTrophies);
    // Ann's own log shows the battle as she was credited for it, not as she reported it: no stars,
    // no trophies, no gold.
    const BattleResult booked = logOf(ann).at(0).result();
    EXPECT_EQ(std::tuple(booked.stars(), booked.trophy(), booked.loot_resource(0).resource_amount()),
              std::tuple(0, 0, 0));
}

TEST_F(ServerBattle, ALoginEndsTheBattleThatThePlayerLeftOpenAndFreesItsDefender) {
    struct Case {
        const char* story;
        bool oldConnectionLives;
    };
    // A game that is closed or loses its connection in a battle comes back with a login, and never goes on with it.
    const Case cases[] = {
        {"the connection dropped", false},
        {"the old connection is still open", true},
    };
    Player& eve = raider("eve");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.story);
        // The accounts of one case stay on the server for the next, so the story makes the names
        // unique.
        Player& ann = raider(std::string("ann, ") + each.story);
        Player& bob = join(std::string("bob, ") + each.story, [](PlayerEditor& edit) { edit.gold(5000).trophies(5); });
        bob.logOut();
        server->setNextOpponent(bob.uid());
        ASSERT_EQ(search(ann).code(), 0);
        submit(ann, 1, report(1, 5, 300), "a");

        Player again(server->webUrl());
        if (each.oldConnectionLives) {
            // A second connection takes over the account while the first is still open; in the
            // other case the same player object connects again.
            again.logIn(std::string("ann, ") + each.story);
        } else {
            server->dropConnection(ann.uid());
            ann.connect();
            ASSERT_EQ(ann.gameLogin().code(), 0);
        }
        // From here on, the connection that logged in last speaks for ann.
        Player& game = each.oldConnectionLives ? again : ann;
        bob.connect();
        EXPECT_EQ(bob.gameLogin().code(), 0) << "his attacker has left the battle";
        bob.logOut();
        server->setNextOpponent(bob.uid());
        EXPECT_EQ(search(eve).code(), 0) << "nobody else raids him";
        submit(eve, 0, report(0, 0));

        // What the old game may still send of the battle is refused, and the battle takes nothing and books nothing.
        EXPECT_NE(submit(game, 2, report(1, 8, 500), "b").code(), 0);
        EXPECT_NE(submit(game, 0, report(3, 12, 900), "c").code(), 0);
        // The 5 archers and 300 gold of the part sent before the login were never booked, so all
        // 20 archers are still there.
        EXPECT_EQ(game.units(kArcher), 20);
        EXPECT_EQ(game.village().user_info().trophy(), 5);
        EXPECT_EQ(server->resource(bob.uid(), kGold), 5000);
        EXPECT_EQ(server->userData(bob.uid()).user_info().trophy(), 5);
        EXPECT_TRUE(logOf(game).empty());
        bob.connect();
        ASSERT_EQ(bob.gameLogin().code(), 0);
        EXPECT_TRUE(logOf(bob).empty());
        bob.logOut();
    }
}

TEST_F(ServerBattle, ADefenderLosesAtMostOneRaidToTheBattlesOpenOnHimAtOnce) {
    enum Step { kAnnComesBack, kAnnSubmits, kEveSubmits };
    struct Case {
        const char* story;
        std::array<Step, 3> steps;
    };
    // Ann's connection drops in her battle, so that Eve finds the same defender; each claims the whole raid offered.
    const Case cases[] = {
        {"ann comes back and submits first", {kAnnComesBack, kAnnSubmits, kEveSubmits}},
        {"ann comes back, eve submits first", {kAnnComesBack, kEveSubmits, kAnnSubmits}},
        {"ann comes back after the battle of eve", {kEveSubmits, kAnnComesBack, kAnnSubmits}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.story);
        Player& ann = raider(std::string("ann, ") + each.story);
        Player& eve = raider(std::string("eve, ") + each.story);
        Player& dan = join(std::string("dan, ") + each.story,
                           [](PlayerEditor& edit) { edit.gold(5000).elixir(5000).trophies(5); });
        dan.logOut();
        // Both attackers must be offered the full 1000 of each resource. Eve sees the same offer
        // as ann, because nothing of ann's battle has been booked.
        const auto attackDan = [&](Player& attacker) {
            server->setNextOpponent(dan.uid());
            const auto found = search(attacker).as<ResSearchOpponent>();
            EXPECT_EQ(found.opponent_info().loot_resource(0).resource_amount(), 1000);
            EXPECT_EQ(found.opponent_info().loot_resource(1).resource_amount(), 1000);
        };
        attackDan(ann);
        // Frees dan for eve while ann's battle has no result yet.
        server->dropConnection(ann.uid());
        attackDan(eve);

        BattleResult claim = report(1, 1, 1000);
        addResource(*claim.mutable_loot_resource(), kElixir, 1000);
        for (const Step step : each.steps) {
            if (step == kAnnComesBack) {
                ann.connect();
                ASSERT_EQ(ann.gameLogin().code(), 0);
            } else {
                // The answer is not checked, as ann's submit is refused; what counts is the state
                // after all three steps.
                submit(step == kAnnSubmits ? ann : eve, 0, claim);
            }
        }
        // One raid's worth is gone, 1000 of 5000, in whichever order the reports came.
        EXPECT_EQ(server->resource(dan.uid(), kGold), 4000);
        EXPECT_EQ(server->resource(dan.uid(), kElixir), 4000);
        // Ann's battle ended with her connection: it costs her no archers and appears in nobody's
        // log, so dan's names eve alone.
        EXPECT_EQ(ann.units(kArcher), 20);
        EXPECT_TRUE(logOf(ann).empty());
        dan.connect();
        ASSERT_EQ(dan.gameLogin().code(), 0);
        std::vector<std::string> raiders;
        for (const BattleLog& defence : logOf(dan))
            raiders.push_back(defence.user_id());
        EXPECT_THAT(raiders, testing::ElementsAre(eve.uid()));
        dan.logOut();
    }
}

TEST_F(ServerBattle, ARaidTakesNothingOnceTheDefenderIsBackOrShieldedOrItsLastMomentHasPassed) {
    enum Stay { kAway, kBack, kCameAndWent, kShieldedHimself, kAwayTooLong };
    struct Case {
        const char* story;
        Stay stay;
        bool takes;
        int goldLeft;
    };
    // He has 5000 gold, of which the attacker claims 900; when he comes and goes, he spends all but 800 meanwhile. From
    // the battle's last moment on, another attacker may have raided him.
    const Case cases[] = {
        {"away", kAway, true, 4100},
        {"back", kBack, false, 5000},
        {"came and went", kCameAndWent, true, 0},
        {"came, bought a shield and went", kShieldedHimself, false, 5000},
        {"away, and the battle outlasts its last moment", kAwayTooLong, false, 5000},
    };
    Player& ann = raider("ann");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.story);
        Player& bob = join(each.story, [](PlayerEditor& edit) {
            edit.gold(5000).gems(100).trophies(100).level("Town Hall", 2);
            edit.addBuilding("Cannon", 2);
        });
        const int cannon = bob.building(kCannon).id();
        // The numbers of the cases rest on this price: the upgrade to level 3 leaves 5000 - 4200 =
        // 800 gold, less than the 900 claimed, so the raid takes 800 and leaves 0.
        ASSERT_EQ(row(kCannon).cost[3], 4200);
        bob.logOut();
        // A battle lately kept him out for its length, so the next one leaves him free to come in.
        for (int battle = 0; battle < 2; ++battle) {
            server->setNextOpponent(bob.uid());
            ASSERT_EQ(search(ann).code(), 0);
            pass(battle == 0 ? 6min : 1min);
        }
        if (each.stay == kBack || each.stay == kCameAndWent || each.stay == kShieldedHimself) {
            bob.connect();
            ASSERT_EQ(bob.gameLogin().as<ResUserData>().user_info().resources(0).resource_amount(), 5000);
        }
        if (each.stay == kCameAndWent || each.stay == kShieldedHimself) {
            ASSERT_EQ(each.stay == kCameAndWent ? bob.upgrade(cannon) : bob.buy(kShieldDays, 1), 0);
            bob.logOut();
        }
        // With the minute above this makes 5, the battle's last moment.
        if (each.stay == kAwayTooLong)
            pass(4min);
        // Read from the server after both searches have been paid for, so the difference below is
        // loot alone.
        const int annsGold = server->resource(ann.uid(), kGold);
        const int annsTrophies = ann.village().user_info().trophy();
        const int bobsGold = server->resource(bob.uid(), kGold);

        EXPECT_EQ(submit(ann, 0, report(3, 1, 900)).as<ResSubmitBattle>().result(), 1);
        EXPECT_EQ(server->resource(bob.uid(), kGold), each.goldLeft);
        // What bob loses is what ann gains. When he came and went, he held 800 and has 0 left, so
        // she gets 800.
        EXPECT_EQ(server->resource(ann.uid(), kGold), annsGold + bobsGold - each.goldLeft);
        if (each.stay == kBack) {
            // The upgrade costs 4200 of the 5000 gold that his client was given at login. Had the
            // raid taken 900, the server would refuse what his client allows.
            EXPECT_EQ(bob.upgrade(cannon), 0) << "what his client holds is what he may spend";
        } else {
            bob.connect();
            ASSERT_EQ(bob.gameLogin().code(), 0);
        }
        // Without a taking there are no trophies either, so won is 0 and bob stays at 100.
        const int won = ann.village().user_info().trophy() - annsTrophies;
        EXPECT_EQ(won > 0, each.takes);
        EXPECT_EQ(bob.village().user_info().trophy(), 100 - won);
        EXPECT_EQ(logOf(bob).size(), each.takes ? 1 : 0);
    }
}

TEST_F(ServerBattle, ARaidGainsWhatTheDefenderLosesOfEachPartAtMostWhatItHolds) {
    // What the report claims in all, how much of that it puts down to the producer, and what must
    // change hands.
    struct Claim {
        int whole;
        int fromProducer;
        int taken;
    };
    struct Case {
        const char* story;
        Claim gold, elixir;
    };
    // The stores offer 1000 of each, and each producer 400.
    const Case cases[] = {
        {"as the game reports it", {900, 300, 900}, {500, 100, 500}},
        {"more than the stores hold, and nothing from a producer", {1950, 0, 1000}, {1100, 0, 1000}},
        {"more than a producer holds", {5000, 5000, 400}, {6000, 5000, 1400}},
        {"a whole below what a producer gave", {0, 300, 300}, {-50, 0, 0}},
    };
    Player& ann = raider("ann");
    server->edit(ann.uid(), [](PlayerEditor& edit) { edit.elixir(0); });
    for (const Case& each : cases) {
        SCOPED_TRACE(each.story);
        Player& bob = join(each.story, [](PlayerEditor& edit) {
            edit.gold(5000).elixir(5000).produced("Gold Mine", 800).produced("Elixir Pump", 800);
        });
        BattleResult result = report(1, 1, each.gold.whole);
        addResource(*result.mutable_loot_resource(), kElixir, each.elixir.whole);
        for (const auto& [producer, resource, claim] :
             {std::tuple{kGoldMine, kGold, each.gold}, {kElixirPump, kElixir, each.elixir}}) {
            if (claim.fromProducer != 0)
                addProducerLoot(result, bob.building(producer), resource, claim.fromProducer);
        }
        bob.logOut();
        server->setNextOpponent(bob.uid());
        const auto offered = search(ann).as<ResSearchOpponent>().opponent_info().loot_resource();
        ASSERT_EQ(std::pair(offered.at(0).resource_amount(), offered.at(1).resource_amount()), std::pair(1000, 1000));

        // Taken after the search, whose price would otherwise count as a loss for ann.
        const auto before = std::pair(std::array{holds(ann, kGold), holds(ann, kElixir)},
                                      std::array{holds(bob, kGold), holds(bob, kElixir)});
        submit(ann, 0, result);
        for (const auto& [index, resource, taken] :
             {std::tuple{0, kGold, each.gold.taken}, {1, kElixir, each.elixir.taken}}) {
            // The same number is checked on both sides, so loot is neither made nor lost on the
            // way.
            EXPECT_EQ(holds(ann, resource) - before.first[index], taken) << resource;
            EXPECT_EQ(before.second[index] - holds(bob, resource), taken) << resource;
        }
    }
}

TEST_F(ServerBattle, ScoutingMovesOnAndLeavesNoTrace) {
    Player& ann = raider("ann");
    auto request = ann.request<ReqSearchOpponent>();
    std::set<std::string> met;
    // One search more than there are bots: by the last one all of them are on the list, and it has
    // to offer one of them again. So the set ends with as many names as there are bots.
    for (std::size_t i = 0; i <= server->bots().size(); ++i) {
        const auto opponent = ann.ask(FrameType::SearchOpponent, request).as<ResSearchOpponent>().opponent_info();
        request.add_prev_opid(opponent.user_id());
        met.insert(opponent.user_id());
    }
    EXPECT_EQ(request.prev_opid(0), server->bots().front());
    EXPECT_EQ(met.size(), server->bots().size());
    // A report with no stars and no troops is accepted but not booked, so looking at a village
    // costs neither a log entry nor trophies.
    EXPECT_EQ(submit(ann, 0, report(0, 0)).as<ResSubmitBattle>().result(), 1);
    EXPECT_TRUE(logOf(ann).empty());
    EXPECT_EQ(ann.village().user_info().trophy(), 5);
}

TEST_F(ServerBattle, ASearchAvoidsOnlyTheNewestHundredOpponentsMetLately) {
    Player& ann = raider("ann");
    Player& bob = join("bob", [](PlayerEditor& edit) { edit.trophies(5); });
    bob.logOut();
    // Bob is as strong as Ann, and first in the list; of the others only the bot farthest from her is not in it.
    const std::vector<std::string> bots = server->bots();
    const std::string& farthest = bots.back();
    // Bob's is the oldest name on the list. With 100 names he is still avoided, and only the
    // farthest bot is left to find; with 101 he falls out of the newest hundred and is found
    // again.
    for (const auto& [listed, found] : {std::pair{100, farthest}, {101, bob.uid()}}) {
        auto request = ann.request<ReqSearchOpponent>();
        request.add_prev_opid(bob.uid());
        std::for_each(bots.begin(), bots.end() - 1, [&](const std::string& bot) { request.add_prev_opid(bot); });
        // Fills the list up with names that belong to nobody, added last and so the newest.
        while (request.prev_opid_size() < listed)
            request.add_prev_opid(engine::concat("nobody-", request.prev_opid_size()));
        EXPECT_EQ(ann.ask(FrameType::SearchOpponent, request).as<ResSearchOpponent>().opponent_info().user_id(), found)
            << listed;
    }
}

TEST_F(ServerBattle, AReportNamesEachKindAndEachBuildingAtMostOnce) {
    // Each case pays for a search, so ann needs far more gold than a raider has.
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.troops("Archer", 20).gold(1'000'000); });
    const auto everyResource = [](google::protobuf::RepeatedPtrField<Resource>& loot) {
        for (int resource = 1; resource <= kResourceKinds; ++resource)
            addResource(loot, resource, 0);
    };
    using Buildings = google::protobuf::RepeatedPtrField<Building>;
    // Zero percent names the building without claiming any harm to it, which keeps the report
    // believable.
    const auto hit = [](BattleResult& result, const Building& building) -> BuildingDamage& {
        BuildingDamage& damage = *result.add_building_damages();
        damage.set_obj_id(building.id());
        damage.set_building_type_id(building.building_type_id());
        damage.set_percent(0);
        return damage;
    };
    struct Case {
        const char* list;
        /// Names each once, in a report of one archer used against that village.
        std::function<void(BattleResult&, const Buildings&)> addEach;
        /// Names one of them again.
        std::function<void(BattleResult&)> addOneMore;
    };
    const Case cases[] = {
        {"loot", [&](BattleResult& result, const Buildings&) { everyResource(*result.mutable_loot_resource()); },
         [](BattleResult& result) { addResource(*result.mutable_loot_resource(), kGold, 0); }},
        {"troops",
         [&](BattleResult& result, const Buildings&) {
             for (const auto& [unit, row] : tables.units) {
                 // The report already names the archer; a second entry here would spoil the list
                 // that has to be accepted.
                 if (unit != kArcher)
                     addTroop(*result.mutable_used_troops(), unit, 0);
             }
         },
         [](BattleResult& result) { addTroop(*result.mutable_used_troops(), kArcher, 0); }},
        {"damage",
         [&](BattleResult& result, const Buildings& village) {
             for (const Building& building : village)
                 hit(result, building);
         },
         [](BattleResult& result) { *result.add_building_damages() = result.building_damages(0); }},
        {"loot of buildings",
         [&](BattleResult& result, const Buildings& village) {
             for (const Building& building : village)
                 everyResource(*hit(result, building).mutable_loot_resource());
         },
         [](BattleResult& result) {
             // The doubled entry sits inside the first building's own loot, while the building
             // itself is still named once.
             addResource(*result.mutable_building_damages(0)->mutable_loot_resource(), kGold, 0);
         }},
        {"ammunition",
         [](BattleResult& result, const Buildings& village) {
             for (const Building& building : village) {
                 BuildingAmmo& fired = *result.add_building_ammo();
                 fired.set_obj_id(building.id());
                 fired.set_ammo(0);
             }
         },
         [](BattleResult& result) { *result.add_building_ammo() = result.building_ammo(0); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.list);
        server->setNextOpponent(server->bots().back());
        BattleResult whole = report(0, 1);
        // The report starts with an entry for gold, which would be a second one once the case adds
        // every resource.
        whole.clear_loot_resource();
        each.addEach(whole, search(ann).as<ResSearchOpponent>().opponent_info().buildings());
        BattleResult longer = whole;
        each.addOneMore(longer);
        const int archers = ann.units(kArcher);
        // The longer report goes first, as an accepted one would end the battle. Its refusal
        // spends no archers and leaves the battle open, so the correct report still counts and
        // costs the 1 archer that it names.
        EXPECT_EQ(submit(ann, 0, longer).code(), 1);
        EXPECT_EQ(ann.units(kArcher), archers);
        EXPECT_EQ(submit(ann, 0, whole).as<ResSubmitBattle>().result(), 1);
        EXPECT_EQ(ann.units(kArcher), archers - 1);
    }
}

TEST_F(ServerBattle, AMissionNamesEachKindAtMostOnce) {
    Player& ann = raider("ann");
    ReqNpcSubmit whole;
    whole.set_mission_id(10);
    whole.set_stars(1);
    for (int resource = 1; resource <= kResourceKinds; ++resource)
        addResource(*whole.mutable_loot_resource(), resource, 0);
    // Every kind is named, but only 1 archer is used, so the accepted report leaves 19 of 20.
    for (const auto& [unit, row] : tables.units)
        addTroop(*whole.mutable_used_troops(), unit, unit == kArcher ? 1 : 0);
    // Each copy doubles an entry in one list only, so its refusal is due to that list.
    ReqNpcSubmit moreLoot = whole, moreTroops = whole;
    *moreLoot.add_loot_resource() = whole.loot_resource(0);
    addTroop(*moreTroops.mutable_used_troops(), kArcher, 1);
    for (const ReqNpcSubmit& longer : {moreLoot, moreTroops})
        EXPECT_EQ(ann.ask(FrameType::NpcSubmit, longer).code(), 1);
    EXPECT_EQ(ann.units(kArcher), 20);
    const auto missions = ann.fetch<ReqNpcMission, ResNpcMission>(FrameType::NpcMission);
    // A refused report must not leave the mission behind as played.
    EXPECT_EQ(missions.npc_mission_size(), 0);
    EXPECT_EQ(ann.ask(FrameType::NpcSubmit, whole).code(), 0);
    EXPECT_EQ(ann.units(kArcher), 19);
}

TEST_F(ServerBattle, AReportCountsOnlyAsFarAsItCanBeTrue) {
    Player& ann = raider("ann");
    const auto opponent = search(ann).as<ResSearchOpponent>().opponent_info();
    // More stars than a battle has, more archers than ann owns and negative gold; a negative
    // number of dragons and looted gems follow.
    BattleResult result = report(99, 1'000'000, -500);
    addTroop(*result.mutable_used_troops(), kDragon, -5);
    addResource(*result.mutable_loot_resource(), kGems, 500);
    const int gems = ann.amount(kGems);
    submit(ann, 0, result);

    // All 20 archers are gone, and a kind with none left is not listed. The gold shows only the
    // price of the search, and the trophies rise by the stake that was offered, not by more for 99
    // stars.
    EXPECT_EQ(ann.village().troops_size(), 0);
    EXPECT_EQ(ann.amount(kGold), 1000 - tables.searchCost[0]);
    EXPECT_EQ(ann.amount(kGems), gems);
    EXPECT_EQ(ann.village().user_info().trophy(), 5 + opponent.win_trophy());
}

TEST_F(ServerBattle, ABotsRaidLeavesTrapsAndAmmunitionToPayFor) {
    // A fully developed village with full stores has both a trap and a building with ammunition
    // for the bot to use up, and the means to pay for them.
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.develop(99).fillStores(); });
    constexpr int kBow = 16;
    constexpr int kMine = 18;
    const int id = server->letBotAttack(ann.uid());
    EXPECT_TRUE(replay(ann, id).as<ResBattlePlayback>().serials().starts_with("BSH1"));
    EXPECT_GT(ann.village().user_info().shield_expire(), now());
    // An hour mends the town hall, whose hp is then empty, but it neither rearms the trap nor
    // refills the bow.
    pass(1h);
    EXPECT_EQ(ann.extra(kTownHall).text("hp"), "");
    EXPECT_EQ(ann.extra(kMine).text("hp"), "0");
    EXPECT_EQ(ann.extra(kBow).text("ammo"), "0");

    const int gold = ann.amount(kGold);
    const int elixir = ann.amount(kElixir);
    // These two requests restore what time does not, and after them there is less of both gold and
    // elixir.
    ann.ask(FrameType::TrapRearm, ann.request<ReqTrapRearm>());
    ann.actOn<ReqReloadAmmo>(FrameType::ReloadAmmo, ann.building(kBow).id());
    EXPECT_EQ(ann.extra(kMine).text("hp"), "");
    EXPECT_EQ(ann.extra(kBow).number("ammo"), row(kBow).rounds);
    EXPECT_LT(ann.amount(kGold), gold);
    EXPECT_LT(ann.amount(kElixir), elixir);
}

TEST_F(ServerBattle, TheLogForgetsItsOldestBattles) {
    Player& ann = join("ann");
    const int first = server->letBotAttack(ann.uid());
    // With the first this makes 31 raids, one more than the log holds. Only the oldest drops out:
    // the battle with the next id can still be replayed.
    for (int i = 0; i < 30; ++i)
        server->letBotAttack(ann.uid());
    EXPECT_EQ(logOf(ann).size(), 30);
    EXPECT_NE(replay(ann, first).code(), 0);
    EXPECT_EQ(replay(ann, first + 1).code(), 0);
}

TEST_F(ServerBattle, AMissionKeepsItsBestStarsAndRunsOutOfLoot) {
    Player& ann = raider("ann");
    const int whole = tables.missions.at(10).at(kGold);
    // The first attempt takes all but 1 of the mission's gold, and the second claims the whole
    // again but gets that 1. So ann gains the whole exactly once, keeps the better 2 stars, and
    // pays 3 archers each time: 20 - 6 = 14.
    for (const auto& [stars, gold] : {std::pair{2, whole - 1}, {1, whole}}) {
        ReqNpcSubmit request;
        request.set_mission_id(10);
        request.set_stars(stars);
        addResource(*request.mutable_loot_resource(), kGold, gold);
        addTroop(*request.mutable_used_troops(), kArcher, 3);
        EXPECT_EQ(ann.ask(FrameType::NpcSubmit, request).code(), 0);
    }
    const auto mission = ann.fetch<ReqNpcMission, ResNpcMission>(FrameType::NpcMission).npc_mission().at(0);
    EXPECT_EQ(mission.stars(), 2);
    EXPECT_EQ(mission.loot_resource(0).resource_amount(), 0);
    EXPECT_EQ(ann.amount(kGold), 1000 + whole);
    EXPECT_EQ(ann.units(kArcher), 14);
}

TEST_F(ServerBattle, AWinnerAmongTheFirstThreeIsPaidWhenTheWeekEnds) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.troops("Archer", 1).trophies(5000); });
    // The ranks are read only after she has won a battle, and she then leads the first league.
    search(ann);
    submit(ann, 0, report(3, 1));
    const auto leagues = ann.fetch<ReqUserLeague, ResUserLeague>(FrameType::UserLeague).info();
    ASSERT_EQ(leagues.size(), 2);
    EXPECT_EQ(leagues[0].ranks(0).user_id(), ann.uid());

    // One second before the end nothing has been paid; at the end two items arrive, as many as
    // there are leagues. Another week without a battle adds none.
    pass(std::chrono::seconds(leagues[0].left_times() - 1));
    EXPECT_EQ(ann.inbox().item_size(), 0);
    pass(1s);
    EXPECT_EQ(ann.inbox().item_size(), 2);
    pass(24h * 7);
    EXPECT_EQ(ann.inbox().item_size(), 2);
}

}  // namespace
}  // namespace kro::Testing
