#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kro::Server {

class World;
namespace Stored {
class Building;
class Player;
}  // namespace Stored

/// Something that a task, a mail or a spin gives, in the numbers of `kro::GameAward`.
struct Award {
    enum Kind { kResource = 1, kUnits = 2, kStone = 4 };

    int kind = kResource;
    int id = 0;
    int amount = 0;
    int level = 0;
};

enum class TaskStatus { Offered, Accepted, Completed, Claimed };

/// One task of each kind, for tests to name.
inline constexpr int kFirstQuest = 101;
inline constexpr int kFirstSideQuest = 201;
inline constexpr int kDailyTask = 301;
inline constexpr int kFirstErrand = 401;

/// The unions of a new store. Bots lead both, and let an applicant in after a minute.
inline const std::string kOpenUnion = "union-1";
inline const std::string kApprovalUnion = "union-2";

/// Sets a player up for a test, free of charge and of the town hall's limits. Names are those of the tables ("Gold
/// Mine", "Archer") and levels count from 0, as in the client's model. What the tables do not know throws
/// `std::invalid_argument`. A client that is logged in sees the changes when it next asks for its village.
///
///     player.skipGuide().develop(2).fillStores().troops("Archer", 20);
class PlayerEditor {
public:
    PlayerEditor(World& world, Stored::Player& player) : _world(world), _player(player) {}

    /// A player with a name who has finished the guide, and whom no task or mail interrupts.
    PlayerEditor& skipGuide();

    PlayerEditor& name(std::string_view name);
    PlayerEditor& newbie(bool isNewbie);
    PlayerEditor& renames(int count);
    PlayerEditor& trophies(int count);
    PlayerEditor& experience(int points);
    PlayerEditor& shield(std::chrono::seconds length);

    /// The amounts are taken as they are, but a client can spend only what its stores have room for.
    PlayerEditor& gold(int amount);
    PlayerEditor& elixir(int amount);
    PlayerEditor& gems(int amount);
    PlayerEditor& fillStores();
    PlayerEditor& mileage(int gemsGained);

    /// Replaces the village with a walled one that has all that this town hall level allows, at the highest levels.
    /// A level beyond the last means the last.
    PlayerEditor& develop(int townHallLevel);

    /// These give the new id. Without a cell the building goes to the free place nearest the centre.
    int addBuilding(std::string_view name, int level = 0);
    int addBuilding(std::string_view name, int level, int x, int y);
    int addObstacle(std::string_view name, int x, int y, int gems = 0);

    /// These act on every building of that name; there must be one.
    PlayerEditor& level(std::string_view name, int level);
    PlayerEditor& upgrading(std::string_view name, std::chrono::seconds left);
    PlayerEditor& produced(std::string_view name, int amount);
    PlayerEditor& ammunition(std::string_view name, int rounds);
    /// Below 100 a trap waits to be armed again, and anything else heals.
    PlayerEditor& health(std::string_view name, int percent);

    PlayerEditor& removeBuildings(std::string_view name);
    PlayerEditor& removeObstacles();

    /// Troops or spells in hand, and their level.
    PlayerEditor& troops(std::string_view name, int count);
    PlayerEditor& researched(std::string_view name, int level);
    /// Adds spare stones. The colours are 1 red, 2 blue and 3 purple.
    PlayerEditor& stones(int colour, int level, int count);

    PlayerEditor& achievement(int id, int count);
    /// Lists the task in that status whatever comes before it; a claimed one is not listed.
    PlayerEditor& task(int id, TaskStatus status);

    /// A plain mail, or one with awards to claim.
    PlayerEditor& mail(std::string_view text, const std::vector<Award>& awards = {});
    /// A mail whose awards go to whoever types `code`.
    PlayerEditor& giftMail(std::string_view text, std::string_view code, const std::vector<Award>& awards);

    PlayerEditor& joinUnion(const std::string& unionId, bool asLeader = false);

private:
    std::vector<Stored::Building*> buildingsNamed(std::string_view name);

    World& _world;
    Stored::Player& _player;
};

}  // namespace kro::Server
