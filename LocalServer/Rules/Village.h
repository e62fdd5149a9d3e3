#pragma once

#include "LocalServer/PlayerEditor.h"
#include "LocalServer/Rules/World.h"

namespace kro::Server {

/// A player's record with the rules that change it. Making one runs all the player's timers up to the present.
class Village {
public:
    using Building = Stored::Building;

    Village(World& world, Stored::Player& player);
    Village(World& world, const std::string& uid) : Village(world, world.players.at(uid)) {}

    const std::string& uid() const { return player.uid(); }

    int amount(int resource) const { return valueAt(player.resources(), resource); }
    /// What the stores can hold; gems need none.
    int capacity(int resource) const;
    /// Adds as much as fits, and gives that.
    int gain(int resource, std::int64_t amount);
    /// Takes as much as there is, and gives that.
    int lose(int resource, std::int64_t amount);
    /// Refuses the request unless the player has the price.
    void pay(int resource, std::int64_t price);
    void grant(const Award& award);

    void gainExperience(int points);
    /// Never below 0; gives the change made.
    int changeTrophies(int change);
    int achieved(int achievement) const { return valueAt(player.achievement_counts(), achievement); }
    void count(int achievement, int more);
    void reach(int achievement, int value);

    auto& buildings() { return *player.mutable_buildings(); }
    const BuildingRow& row(const Building& building) const { return world.tables.buildings.at(building.type()); }
    Building* findBuilding(int id);
    Building* firstOfType(int type);
    int countOfType(int type) const;
    int townHallLevel();
    Building& addBuilding(int id, int type, int level, int x, int y);

    /// Begins the construction, or the upgrade to the next level; one that takes no time is done at once.
    void startWork(Building& building, Building::Status status);
    void completeWork(Building& building);
    /// Moves a producer's stock into the stores as far as it fits, and gives the amount.
    int collect(Building& producer);

    int unitLevel(int unit) const { return valueAt(player.unit_levels(), unit); }
    /// Never below 0; gives the change made.
    int changeArmy(int unit, int change);
    int queuedHousing(const Building& building) const;
    Time queuedSeconds(const Building& building) const;
    void completeResearch(Building& laboratory);

    int embeddedStones(int colour, int level) const;
    int spareStones(int colour, int level) const;
    void changeStones(int colour, int level, int change);

    World& world;
    Stored::Player& player;

private:
    void settle();
    Time nextEvent(Time time) const;
    void run(Building& building, Time from, Time to);
    void train(Building& building, double seconds);
    int speed(const Building& building, Time time) const;
    bool hasRoomFor(const UnitRow& unit) const;
};

inline bool isBuilt(const Stored::Building& building) {
    return building.status() != Stored::Building::CONSTRUCTING;
}

inline bool isUnderWork(const Stored::Building& building) {
    return building.status() != Stored::Building::NORMAL;
}

}  // namespace kro::Server
