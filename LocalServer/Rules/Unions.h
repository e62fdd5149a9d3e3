#pragma once

#include "LocalServer/Rules/Village.h"
#include "Protocols/kro.pb.h"

namespace kro::Server {

constexpr int kMostMembers = 30;

/// Null for a player without one.
Stored::Union* unionOf(const Village& village);
/// 1 for the leader, else 0.
int memberTypeOf(const Stored::Union& club, const std::string& uid);
UnionInfo infoOf(World& world, const Stored::Union& club);
/// Most trophies first.
std::vector<UnionInfo> rankedUnions(World& world);

/// It has no members yet; the first to be admitted leads it.
Stored::Union& foundUnion(World& world, const std::string& name, const std::string& description, int flag);
void admit(World& world, Stored::Union& club, Stored::Player& player);
/// A leader hands the lead on, and the last member takes the union along.
void dismiss(World& world, Stored::Union& club, Stored::Player& player);

/// A player has one application at a time, which lies in the leader's inbox.
void apply(World& world, Stored::Union& club, Stored::Player& applicant);
void answerApplication(World& world, Stored::Union& club, Stored::Player& applicant, bool approve);
/// A bot that leads a union approves once the applicant has waited a little.
void letBotAnswerApplication(Village& applicant);

enum class Membership { Admitted = 0, Removed = -1 };
void announce(World& world, const std::string& uid, const Stored::Union& club, Membership change);

bool isAtWar(const World& world, const Stored::Union& club);
bool areEnemies(const Village& one, const Village& other);
std::string idOf(const Stored::War& war);
void startWar(World& world, Stored::Union& attacker, Stored::Union& defender);
/// Tells the player of the union's war, if it has one.
void announceWar(World& world, const std::string& uid, const Stored::Union& club);

}  // namespace kro::Server
