#pragma once

#include "LocalServer/Rules/Village.h"
#include "Protocols/kro.pb.h"

namespace kro::Server {

/// Why the player cannot be attacked now, or `Result::Ok`.
Result obstacleToAttacking(World& world, const Stored::Player& target);
/// Whether battles keep the player from logging in now.
bool isUnderAttack(World& world, const std::string& uid);

/// Of those who can be attacked, the nearest in trophies that the attacker has not met lately.
Stored::Player& findOpponent(Village& attacker, const google::protobuf::RepeatedPtrField<std::string>& metLately);

/// Freezes the defender's village in a battle, which takes the place of any that the attacker had open.
Stored::Battle& openBattle(Village& attacker, Village& defender);
OpponentInfo opponentIn(const Stored::Battle& battle);
void appendRecording(Stored::Battle& battle, const std::string& chunks);
/// Books what the attacker reports, as far as it can be true: he gains what the defender loses. A battle without troops
/// leaves no trace, and one settled while the defender is online or shielded, or after its last moment, takes nothing.
void closeBattle(Village& attacker, const BattleResult& report);
/// Ends the battle that the player still has open, taking nothing and booking nothing: a game that logs in never goes
/// on with a battle, so one left open would only keep its defender out and let it be raided twice.
void abandonBattle(World& world, const std::string& attacker);

/// Takes the used units out of the army, and gives those that it had.
google::protobuf::RepeatedPtrField<Troop> spendTroops(Village& attacker,
                                                      const google::protobuf::RepeatedPtrField<Troop>& used);
/// The reported amount of a resource, kept between 0 and `most`.
int lootOf(const google::protobuf::RepeatedPtrField<Resource>& loot, int resource, int most);

}  // namespace kro::Server
