#pragma once

#include <string>
#include <vector>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "KroFramework/Core/Message.h"
#include "Protocols/kro.pb.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/control/CShopTableView.h"

/// What the rank, league, union and war lists are made of: the table in place of "ItemsNode", the league header, the
/// rows and their cells, the countdown and the tab between the union ranking and the player league.
namespace kro::Game::UI::RankRows {

inline constexpr int kTableTag = 1000;
inline constexpr int kHeaderTag = 1100;
inline constexpr int kRowBackgroundTag = 200;
/// The visit or attack icon after a name, where a row's pop-up points.
inline constexpr int kRowIconTag = 100;
inline constexpr int kTimeLabelTag = 400;

inline constexpr const char* kFont = "Helvetica";
inline constexpr const char* kNumberFont = "font/font_0.fnt";

/// "ui/ui_3/lm_001" to "ui/ui_3/lm_010" for the badges 0 to 9, and empty for any other.
std::string badgeFrame(int flag);

/// A table over the placeholder, tagged `kTableTag` in the background, whose row taps go to `onTap`. The placeholder
/// is removed and forgotten. Nothing without both.
void makeTable(engine::NineSliceSprite* background, engine::Node*& placeholder, CShopTableView::RowCallback onTap);
/// The background's table, or null.
CShopTableView* tableOf(engine::Node* background);
/// Replaces the table's rows, each of which already holds its index.
void showRows(CShopTableView* table, std::vector<engine::Ref<engine::Node>> rows);

/// A row with its background (tag 200), medal and position; null when the background cannot be made.
struct Row {
    engine::Ref<engine::Node> node;
    engine::NineSliceSprite* background = nullptr;
    float cy = 0;
};
Row makeRow(float width, int index, bool own, bool numbered = true);
void addTrend(const Row& row, int trend);
void addSeparator(const Row& row, float x);
void addTrophies(const Row& row, float x, int trophies, float scaleX = 1.2f, float scaleY = 1.2f);
void addLevel(const Row& row, int exp);
/// The stroked name, and on another's row the icon after it.
engine::Node* addName(const Row& row, const std::string& name, float fontSize, engine::Point anchor, bool withIcon);
engine::Node* addText(const Row& row, const std::string& text, float size, engine::Color3 color, engine::Point anchor,
                      engine::Point position);
/// The red "leader" text of a member row.
void addLeaderMark(const Row& row);

/// A union of the union ranking (with its trend) or of a search (without one).
engine::Ref<engine::Node> unionRow(float width, int index, const kro::UnionInfo& info, bool own, const int* trend);
/// A player of a league or of the global ranking.
engine::Ref<engine::Node> playerRow(float width, int index, const kro::RankInfo& entry);
/// A member of a union: position, leader mark, level, name and, for others, the icon. The trophy cell comes last,
/// so that the war page can add its cells before it.
Row memberRow(float width, int index, const std::string& userId, int type, const std::string& name, int exp);

/// The index that a tapped row holds, once the click has sounded; -1 without a row, and for an index not below `count`
/// or below 0.
int tappedRow(engine::Node* row, int count);
/// Where a row's pop-up points: the right end of its icon, at half height; (0, 0) without one.
engine::Point popupPoint(engine::Node* row);

/// The league header's labels: standing, name, description, time and the first three rewards.
struct League {
    std::string myRank, name, desc;
    int secondsLeft = 0;
    const google::protobuf::RepeatedPtrField<kro::GameAward>* rewards = nullptr;
};
void fillHeader(engine::Node* background, const League& league);
engine::Node* headerChild(engine::Node* background, int tag);

/// The league countdown of the dialog type: an event of type id `dialogType + 1` sets the header's time.
void showCountdown(engine::Node* background, int dialogType, const Core::Message& message);
/// Has the dialog follow the countdown of its type, as its type is when the event comes.
void followCountdown(CCDialog& dialog, engine::Node* background, const int& dialogType);
/// Runs `draw` on the background 0.1 s from now; nothing without one.
void drawSoon(engine::Node* background, std::function<void()> draw);

/// Opens the union ranking or the player league, the other of the two, and closes the dialog.
void switchTab(CCDialog& dialog, int dialogType);

/// The players that a list has drawn. A tap offers a visit to the player of the row, as drawn.
class PlayerList {
public:
    void draw(engine::Node* background, const google::protobuf::RepeatedPtrField<kro::RankInfo>& ranks);
    void tap(CCDialog& dialog, engine::Node* row) const;

private:
    std::vector<kro::RankInfo> _drawn;
};

/// The header, with the level badge, and the players of the league of that index. With fewer than two leagues
/// nothing is drawn.
void showLeague(engine::Node* background, int index, PlayerList& players);

/// Sends the scene to that player's village.
void visit(const std::string& userId);

}  // namespace kro::Game::UI::RankRows
