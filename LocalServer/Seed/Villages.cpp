/*
 * Makes two kinds of village: a new player's, from a fixed list of sites, and a developed one,
 * laid out from the building tables. createPlayer numbers the player, builds the sites through a
 * Planner, strews obstacles and fills the stores. develop empties the village, sorts the allowed
 * buildings into quarters and places them from the centre outwards, before walls, large buildings,
 * traps and obstacles. It does not call fillStores.
 */
#include "LocalServer/Seed/Villages.h"

#include "LocalServer/Seed/Planner.h"

namespace kro::Server {

namespace {

// A uid doubles as a referral code, so it is short and can be typed.
constexpr int kUidBase = 100'000;
constexpr int kStarterGems = 500;
constexpr int kStarterObstacles = 26;
constexpr std::uint64_t kStarterLandscape = 7;
constexpr int kDevelopedObstacles = 12;

struct Site {
    BuildingKind type;
    Cell cell;
};

// The guide puts its buildings on the green in the middle: at (50, 52), (47, 52) and (48, 47).
constexpr std::array kStarterSites{
    Site{kTownHall, {52, 48}},      Site{kWorkerBuilding, {56, 44}}, Site{kWorkerBuilding, {52, 56}},
    Site{kGoldMine, {57, 49}},      Site{kElixirPump, {52, 43}},     Site{kGoldStorage, {55, 53}},
    Site{kElixirStorage, {44, 47}}, Site{kTroopHousing, {48, 58}},
};

// A developed village is a grid of plots, with lanes one cell wide between them for walls and traps.
constexpr int kPlotSide = 3;
constexpr int kPitch = kPlotSide + 1;
// Three plots each way from the one in the centre make 7 * 7 = 49.
constexpr int kPlotsFromCentre = 3;

/// A block of plots, counted from the one in the centre.
struct Yard {
    int left, right, top, bottom;
};

// Largest first; each is walled in if the walls that are left reach round it.
constexpr std::array kYards{
    Yard{-2, 2, -2, 2}, Yard{-2, 2, -1, 1}, Yard{-1, 1, -1, 1}, Yard{-1, 1, -1, 0}, Yard{-1, 1, 0, 0}, Yard{0, 0, 0, 0},
};

// Takes each yard whose ring still fits, counting cells shared with earlier rings once. With 100
// walls the largest ring takes 80; the next four would make 118, 128, 120 and 112 and are passed
// over, and the smallest brings the total to 96. Below 16 walls there is no ring at all.
std::set<Cell> wallCells(int walls) {
    std::set<Cell> cells;
    for (const Yard& yard : kYards) {
        // Half a pitch, 2 cells, from a plot's middle is the lane beside it, as the plot itself
        // reaches only 1 cell from its middle.
        const Cell from{kCentre.x + yard.left * kPitch - kPitch / 2, kCentre.y + yard.top * kPitch - kPitch / 2};
        const Cell to{kCentre.x + yard.right * kPitch + kPitch / 2, kCentre.y + yard.bottom * kPitch + kPitch / 2};
        std::set<Cell> grown = cells;
        for (int x = from.x; x <= to.x; ++x)
            grown.insert({Cell{x, from.y}, Cell{x, to.y}});
        for (int y = from.y; y <= to.y; ++y)
            grown.insert({Cell{from.x, y}, Cell{to.x, y}});
        if (std::ssize(grown) <= walls)
            cells = std::move(grown);
    }
    return cells;
}

/// The middle cells of the plots, nearest the centre first.
std::vector<Cell> plots() {
    std::vector<Cell> cells;
    for (int x = -kPlotsFromCentre; x <= kPlotsFromCentre; ++x) {
        for (int y = -kPlotsFromCentre; y <= kPlotsFromCentre; ++y)
            cells.push_back({kCentre.x + x * kPitch, kCentre.y + y * kPitch});
    }
    // Plots at equal distances keep the order in which the loops made them.
    std::ranges::stable_sort(cells, {}, [](Cell cell) {
        return (cell.x - kCentre.x) * (cell.x - kCentre.x) + (cell.y - kCentre.y) * (cell.y - kCentre.y);
    });
    return cells;
}

enum class Quarter { Heart, Guarded, Outskirts, Fields, Lanes, Walls };

// The order of the tests matters: the town hall is the heart whatever its side, and a trap goes to
// the lanes even if its row calls it a defence.
Quarter quarterOf(int type, const BuildingRow& row) {
    if (type == kTownHall)
        return Quarter::Heart;
    if (type == kWall)
        return Quarter::Walls;
    if (row.isTrap)
        return Quarter::Lanes;
    if (row.side > kPlotSide || type == kWorkerBuilding)
        return Quarter::Fields;
    return row.isDefence || type == kGoldStorage || type == kElixirStorage ? Quarter::Guarded : Quarter::Outskirts;
}

// Levels count from 0 here, but the table's town hall levels from 1, hence the + 1. If levels 0 to
// 4 need 1, 1, 2, 3 and 4, town hall level 2 is compared as 3 and gives level 3.
int bestLevel(const BuildingRow& row, int townHallLevel) {
    int level = 0;
    while (level + 1 < row.levels && row.townHallLevel[level + 1] <= townHallLevel + 1)
        ++level;
    return level;
}

/// The type of every building that the town hall level allows, shuffled within its quarter.
std::map<Quarter, std::vector<int>> buildingsAllowed(const Tables& tables, int townHallLevel, engine::Random& random) {
    std::map<Quarter, std::vector<int>> quarters;
    for (const auto& [type, row] : tables.buildings) {
        std::vector<int>& types = quarters[quarterOf(type, row)];
        for (int count = type == kTownHall ? 1 : row.limit[townHallLevel]; count > 0; --count)
            types.insert(types.begin() + random.between(0, static_cast<int>(types.size())), type);
    }
    return quarters;
}

}  // namespace

Stored::Player& createPlayer(World& world) {
    Stored::Settings& settings = world.settings();
    // Raised before it is used: from a counter of 0, the first uid is 100001.
    settings.set_last_player(settings.last_player() + 1);
    const std::string uid = std::to_string(kUidBase + settings.last_player());

    Stored::Player& player = world.players.create(uid);
    player.set_uid(uid);
    player.set_newbie(true);
    (*player.mutable_resources())[kGems] = kStarterGems;

    Village village(world, player);
    Planner planner(village);
    for (const Site& site : kStarterSites)
        planner.build(site.type, 0, site.cell);
    engine::Random landscape(kStarterLandscape);
    planner.strewObstacles(kStarterObstacles, landscape);
    fillStores(village);
    return player;
}

void develop(Village& village, int townHallLevel, int levelsBehind, std::uint64_t variant) {
    const Tables& tables = village.world.tables;
    townHallLevel = std::clamp(townHallLevel, 0, tables.buildings.at(kTownHall).levels - 1);
    village.player.clear_buildings();
    village.player.clear_obstacles();

    // Every draw below comes from this one sequence, so a draw added or moved changes the later
    // ones for the same variant.
    engine::Random random(variant);
    Planner planner(village);
    const auto build = [&](int type, Cell cell) {
        // Never below 0: a best level of 5 with 7 levels behind gives 0. The town hall ignores
        // levelsBehind.
        const int level = std::max(0, bestLevel(tables.buildings.at(type), townHallLevel) - levelsBehind);
        planner.build(type, type == kTownHall ? townHallLevel : level, cell);
    };
    const auto buildNear = [&](int type, Cell target, int gap) {
        build(type, planner.freePlaceNear(target, tables.buildings.at(type).side, gap));
    };

    auto quarters = buildingsAllowed(tables, townHallLevel, random);
    const std::vector<Cell> freePlots = plots();
    auto plot = freePlots.begin();
    for (const Quarter quarter : {Quarter::Heart, Quarter::Guarded, Quarter::Outskirts}) {
        for (const int type : quarters[quarter]) {
            if (plot == freePlots.end()) {
                // Out of plots, the building joins those that look for a free place later. Fields
                // is not among the quarters of this loop, so the list being walked does not grow.
                quarters[Quarter::Fields].push_back(type);
                continue;
            }
            build(type, {plot->x + kPlotSide / 2, plot->y + kPlotSide / 2});
            ++plot;
        }
    }
    for (const Cell cell : wallCells(static_cast<int>(quarters[Quarter::Walls].size())))
        build(kWall, cell);
    for (const int type : quarters[Quarter::Fields])
        buildNear(type, kCentre, /*gap=*/1);
    // Each trap aims at a plot that was built on. The town hall has taken the first one, so there
    // is at least one to draw from.
    for (const int type : quarters[Quarter::Lanes])
        buildNear(type, *(freePlots.begin() + random.below(static_cast<int>(plot - freePlots.begin()))), /*gap=*/0);
    planner.strewObstacles(kDevelopedObstacles, random);
}

void fillStores(Village& village) {
    for (const int resource : {kGold, kElixir})
        (*village.player.mutable_resources())[resource] = village.capacity(resource);
}

}  // namespace kro::Server
