#pragma once

#include "LocalServer/Rules/Village.h"
#include "Protocols/kro.pb.h"

/// A village in the protocol's terms, where levels count from 1 and times have 32 bits.
namespace kro::Server {

template <class Message>
using List = google::protobuf::RepeatedPtrField<Message>;

inline int wireTime(Time time) {
    return static_cast<int>(time);
}

Resource resourceOf(int type, int amount);
GameAward gameAwardOf(const Award& award);
Troop troopOf(const Village& village, int unit, int count);

List<kro::Building> buildingsOf(const Village& village);
List<Obstacle> obstaclesOf(const Village& village);
List<Troop> troopsOf(const Village& village);
List<WeaponLevel> unitLevelsOf(const Village& village);
List<PackItem> packOf(const Village& village);
ResUserData userDataOf(const Village& village);
/// As a visitor sees it: the player's name and standing and the village, without what the owner alone may know.
ResUserData visitOf(const Village& village);

/// As an attacker sees them: a producer shows only what can be looted from it, and no army or research is under way.
List<kro::Building> buildingsUnderAttack(const Village& village);
int lootIn(const Stored::Building& producer);

}  // namespace kro::Server
