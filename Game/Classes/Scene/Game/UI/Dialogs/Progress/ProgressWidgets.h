#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "Around/Web/WebReplies.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/Sprite.h"
#include "Model/Progress/CDataTaskManager.h"

/// What the dialogs of stones, tasks and the roulette draw alike. A null node is skipped.
namespace kro::Game::UI {

inline constexpr const char* kBitmapFont = "font/font_0.fnt";

/// A label of the bitmap font.
engine::Ref<engine::Node> bitmapLabel(const std::string& text, engine::Point anchor, engine::Point position,
                                      float scale);
/// One or two numbers put into a printf pattern.
std::string formatted(const char* pattern, int first, int second = 0);
/// The middle of the node's own area, where a child centred on it stands.
engine::Point middleOf(const engine::Node* node);

// Magic stones.

/// The colour name that a grid cell carries as its user object; its level is the cell's user data.
struct StoneColour : engine::Object {
    explicit StoneColour(std::string name) : name(std::move(name)) {}
    std::string name;
};

/// The colour name on a node, or empty.
const std::string& stoneColourOf(const engine::Node* node);

struct SpareStone {
    std::string colour;
    int level = 0;
    int spare = 0;
};

/// The local player's stones that are not in buildings, in pack order.
std::vector<SpareStone> spareStones();
/// Those of the first pack item of that colour and level; 0 without one.
int spareStoneCount(const std::string& colour, int level);

/// True when the node carries that colour name and level.
bool showsStone(const engine::Node* node, const std::string& colour, int level);

/// The grid's tag in its panel, and that of a cell's count label, which keeps the count as its user data.
inline constexpr int kStoneGridTag = 50;
inline constexpr int kStoneCountTag = 110;
inline constexpr std::array kStoneMenuTags{100, 200};

/// How a dialog lays out its grid: `columnsShown` columns fill its width, and each column holds a cell for each of
/// `cellHeights` (shares of the grid's height, top first), in a menu with the tag of the same place in
/// `kStoneMenuTags`. At least `leastCells` cells are drawn; from `draggableColumns` columns on the grid can be dragged.
struct StoneGridLook {
    float columnsShown;
    std::span<const float> cellHeights;
    std::size_t leastCells;
    std::size_t draggableColumns;
};

/// A new grid in the panel where the layout's `frame` stands and as large: the local player's spare stones in pack
/// order, then empty cells. A cell is 126 square, a menu item (tag 300) in a menu of its own at touch priority -200,
/// with its stone's icon (tag 100), count "x%d" and level (both tag 110, the count first), and colour and level as
/// `showsStone` reads them; a tap goes to `onTap`. An empty cell has no tag and does nothing.
void drawStoneGrid(engine::Node* panel, const engine::Node* frame, const StoneGridLook& look,
                   const engine::MenuItem::Handler& onTap);
/// The first cell of the panel's grid that shows that stone, column by column and top first, or null. The walk ends at
/// the first empty cell, as those follow all stones.
engine::MenuItem* findStoneCell(engine::Node* panel, const StoneGridLook& look, const std::string& colour, int level);
void setStoneCellCount(engine::MenuItem* cell, int count);

/// The name of a colour and what it adds at that strength: "Ruby", "Hit points+12". Both empty for another colour.
struct StoneTexts {
    std::string colour;
    std::string effect;
};
StoneTexts stoneTexts(const std::string& colour, float effectValue);

// Tasks.

/// The nodes that show a task's awards. Each award of kind 1 moves the node of its resource to the next slot, and
/// any other leaves its slot empty.
struct RewardStrip {
    std::vector<engine::Node*> slots;   ///< Their positions, taken before anything moves.
    std::vector<engine::Node*> hidden;  ///< Hidden first.
    engine::Node* gold = nullptr;
    engine::Node* elixir = nullptr;
    engine::Node* gems = nullptr;
    int amountTag = 0;
};
/// Gives the nodes that were shown, in slot order.
std::vector<engine::Node*> drawRewardStrip(const RewardStrip& strip, const Model::Data::TaskRewards* awards);

// Prizes of the roulette.

/// How large each kind of prize is drawn, and which text shortens "level".
struct PrizeLook {
    float resource;
    float troop;
    float stone;
    float star;  ///< 0: no icon for a star.
    const char* levelTid;
};
inline constexpr PrizeLook kPlateLook{0.38f, 0.18f, 0.54f, 0, "TID_LEVEL_SHORT"};
inline constexpr PrizeLook kBatchLook{1.0f, 0.6f, 1.3f, 1.4f, "TID_ADDED_0925_4"};

inline constexpr int kPrizeResource = 1;
inline constexpr int kPrizeTroop = 2;
inline constexpr int kPrizeStone = 4;
inline constexpr int kPrizeStar = 102;
inline constexpr int kGrandPrize = 100;

/// The icon of a prize, or null; writes its caption into `text`, which an unknown kind leaves as it was.
engine::Ref<engine::Sprite> prizeIcon(const Around::Web::tagTurnTableReward& prize, std::string& text,
                                      const PrizeLook& look);
/// Gives the prize to the local village at once: the web server has booked it already.
void presentReward(const Around::Web::tagTurnTableReward& prize);
bool isGemPrize(const Around::Web::tagTurnTableReward& prize);

// Codes.

/// Without any blank or ideographic space, wherever they stand.
std::string cleanedCode(std::string text);

}  // namespace kro::Game::UI
