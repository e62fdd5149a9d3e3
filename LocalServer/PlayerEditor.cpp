/*
 * Sets up one player's stored state directly, for callers that want a village in a given
 * condition. Buildings, obstacles and units are given by name and looked up in the world's tables,
 * and a name or level that the tables lack throws `std::invalid_argument`. Most methods return the
 * editor so that calls can be chained, while those that add a building or an obstacle return a
 * number instead. Changes to existing buildings apply to every one of that name.
 */
#include "LocalServer/PlayerEditor.h"

#include "LocalServer/Rules/Mail.h"
#include "LocalServer/Rules/Prices.h"
#include "LocalServer/Rules/Tasks.h"
#include "LocalServer/Rules/Unions.h"
#include "LocalServer/Seed/Planner.h"
#include "LocalServer/Seed/Villages.h"

namespace kro::Server {

namespace {

// Searches the rows in order of id and returns the first id with that name. Tables whose rows have
// no `levels` skip the level check at compile time.
template <class Row>
int idOf(const std::map<int, Row>& table, std::string_view name, int level = 0) {
    for (const auto& entry : table) {
        const Row& row = entry.second;
        if (row.name != name)
            continue;
        if constexpr (requires { row.levels; }) {
            // Levels count from 0, so a row with 5 levels accepts 0 to 4.
            if (level < 0 || level >= row.levels)
                throw std::invalid_argument(row.name + " has no level " + std::to_string(level));
        }
        return entry.first;
    }
    throw std::invalid_argument("the tables have no " + std::string(name));
}

}  // namespace

PlayerEditor& PlayerEditor::skipGuide() {
    Village village(_world, _player);
    markAllTasksClaimed(village);
    // A name already set is kept; otherwise the player with uid 17 becomes `Chief 17`.
    return newbie(false).name(_player.name().empty() ? "Chief " + _player.uid() : std::string(_player.name()));
}

PlayerEditor& PlayerEditor::name(std::string_view name) {
    _player.set_name(std::string(name));
    return *this;
}

PlayerEditor& PlayerEditor::newbie(bool isNewbie) {
    _player.set_newbie(isNewbie);
    return *this;
}

PlayerEditor& PlayerEditor::renames(int count) {
    _player.set_renames(count);
    return *this;
}

PlayerEditor& PlayerEditor::trophies(int count) {
    _player.set_trophies(count);
    return *this;
}

PlayerEditor& PlayerEditor::experience(int points) {
    _player.set_experience(points);
    return *this;
}

PlayerEditor& PlayerEditor::shield(std::chrono::seconds length) {
    // Counts from the world's present time and replaces any earlier shield: at 1000, one minute
    // gives 1060.
    _player.set_shield_end(_world.now + length.count());
    return *this;
}

// Sets the amount outright, as `elixir` and `gems` do, with no check here against what the stores
// can hold.
PlayerEditor& PlayerEditor::gold(int amount) {
    (*_player.mutable_resources())[kGold] = amount;
    return *this;
}

PlayerEditor& PlayerEditor::elixir(int amount) {
    (*_player.mutable_resources())[kElixir] = amount;
    return *this;
}

PlayerEditor& PlayerEditor::gems(int amount) {
    (*_player.mutable_resources())[kGems] = amount;
    return *this;
}

PlayerEditor& PlayerEditor::fillStores() {
    Village village(_world, _player);
    // The qualifier is needed: inside the class the bare name would find this method, not the free
    // function. The same goes for `develop`.
    Server::fillStores(village);
    return *this;
}

PlayerEditor& PlayerEditor::mileage(int gemsGained) {
    _player.set_mileage(gemsGained);
    return *this;
}

PlayerEditor& PlayerEditor::develop(int townHallLevel) {
    Village village(_world, _player);
    Server::develop(village, townHallLevel);
    return *this;
}

int PlayerEditor::addBuilding(std::string_view name, int level) {
    Village village(_world, _player);
    // Only the size is wanted here, so no level is passed; the overload called below checks it
    // before anything is built.
    const int side = _world.tables.buildings.at(idOf(_world.tables.buildings, name)).side;
    const Cell cell = Planner(village).freePlaceNear(kCentre, side, /*gap=*/1);
    return addBuilding(name, level, cell.x, cell.y);
}

int PlayerEditor::addBuilding(std::string_view name, int level, int x, int y) {
    Village village(_world, _player);
    return Planner(village).build(idOf(_world.tables.buildings, name, level), level, {x, y});
}

int PlayerEditor::addObstacle(std::string_view name, int x, int y, int gems) {
    Village village(_world, _player);
    return Planner(village).plant(idOf(_world.tables.obstacles, name), {x, y}, gems);
}

PlayerEditor& PlayerEditor::level(std::string_view name, int level) {
    // Called only for its check: a level that the building does not have throws before any
    // building is changed.
    idOf(_world.tables.buildings, name, level);
    for (Stored::Building* building : buildingsNamed(name))
        building->set_level(level);
    return *this;
}

// Marks the buildings as under way, to finish `left` from now. Their level stays as it is.
PlayerEditor& PlayerEditor::upgrading(std::string_view name, std::chrono::seconds left) {
    for (Stored::Building* building : buildingsNamed(name)) {
        building->set_status(Stored::Building::UPGRADING);
        building->set_finish_time(_world.now + left.count());
    }
    return *this;
}

PlayerEditor& PlayerEditor::produced(std::string_view name, int amount) {
    for (Stored::Building* building : buildingsNamed(name))
        building->set_produced(amount);
    return *this;
}

PlayerEditor& PlayerEditor::ammunition(std::string_view name, int rounds) {
    // The store keeps rounds fired, not rounds left. With 100 rounds in the table, asking for 30
    // stores 70, and asking for 120 would give -20, which is raised to 0, a full load.
    for (Stored::Building* building : buildingsNamed(name))
        building->set_rounds_fired(std::max(0, _world.tables.buildings.at(building->type()).rounds - rounds));
    return *this;
}

PlayerEditor& PlayerEditor::health(std::string_view name, int percent) {
    for (Stored::Building* building : buildingsNamed(name)) {
        // Damage is stored instead of health, so 70 percent becomes a damage of 30. At 100 or more
        // the field is cleared, which leaves the building whole.
        if (percent < 100)
            building->set_damage_percent(100 - percent);
        else
            building->clear_damage_percent();
    }
    return *this;
}

PlayerEditor& PlayerEditor::removeBuildings(std::string_view name) {
    // Looks up the type itself instead of using `buildingsNamed`, so a village without such a
    // building is no error, though an unknown name still is.
    const int type = idOf(_world.tables.buildings, name);
    eraseFrom(*_player.mutable_buildings(), [&](const Stored::Building& building) { return building.type() == type; });
    return *this;
}

PlayerEditor& PlayerEditor::removeObstacles() {
    _player.clear_obstacles();
    return *this;
}

PlayerEditor& PlayerEditor::troops(std::string_view name, int count) {
    (*_player.mutable_army())[idOf(_world.tables.units, name)] = count;
    return *this;
}

// The level is checked against the unit's own row, and a bad one throws before the entry is
// written.
PlayerEditor& PlayerEditor::researched(std::string_view name, int level) {
    (*_player.mutable_unit_levels())[idOf(_world.tables.units, name, level)] = level;
    return *this;
}

PlayerEditor& PlayerEditor::stones(int colour, int level, int count) {
    // Checked first, so that no count is kept for a colour and level that do not exist.
    if (!findStone(colour, level))
        throw std::invalid_argument("there is no such stone");
    Village(_world, _player).changeStones(colour, level, count);
    return *this;
}

// The id is taken as given, without the table lookup that names go through.
PlayerEditor& PlayerEditor::achievement(int id, int count) {
    (*_player.mutable_achievement_counts())[id] = count;
    return *this;
}

PlayerEditor& PlayerEditor::task(int id, TaskStatus status) {
    Village village(_world, _player);
    setTaskStatus(village, id, status);
    return *this;
}

PlayerEditor& PlayerEditor::mail(std::string_view text, const std::vector<Award>& awards) {
    sendMail(_world, _player, {}, text, awards);
    return *this;
}

PlayerEditor& PlayerEditor::giftMail(std::string_view text, std::string_view code, const std::vector<Award>& awards) {
    // The code is put on the very mail that `sendMail` has just returned.
    lockWithCode(sendMail(_world, _player, {}, text, awards), code);
    return *this;
}

PlayerEditor& PlayerEditor::joinUnion(const std::string& unionId, bool asLeader) {
    // The player leaves the old union before entering the new one, so that it is not a member of
    // two.
    if (Stored::Union* former = unionOf(Village(_world, _player)))
        dismiss(_world, *former, _player);
    Stored::Union& club = _world.unions.at(unionId);
    admit(_world, club, _player);
    // Comes after `admit`, so the new leader is already a member. It replaces whoever led before.
    if (asLeader)
        club.set_leader(_player.uid());
    return *this;
}

// The pointers lead into the player's own list, so changes through them are stored directly. Use
// them before any building is removed.
std::vector<Stored::Building*> PlayerEditor::buildingsNamed(std::string_view name) {
    const int type = idOf(_world.tables.buildings, name);
    std::vector<Stored::Building*> named;
    for (Stored::Building& building : *_player.mutable_buildings()) {
        if (building.type() == type)
            named.push_back(&building);
    }
    // An empty result throws, so a change meant for a building that the village lacks does not
    // pass unnoticed.
    if (named.empty())
        throw std::invalid_argument("the village has no " + std::string(name));
    return named;
}

}  // namespace kro::Server
