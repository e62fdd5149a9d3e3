/*
 * Draws the pieces that progress dialogs share: a grid of the player's spare magic stones, a strip
 * of task rewards, and the icon, caption and handing over of prizes. drawStoneGrid and
 * findStoneCell depend on each other through node tags and through the order of the cells, and
 * each stone cell carries its colour and level for later lookups. Stone levels count from 0 in the
 * data and from 1 on screen. Prizes are matched through one small table, so an id missing there
 * has no icon and adds no resource.
 */
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/View.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using engine::Ref;
using Model::ResourceType;

namespace {

// Pack items of this type are taken as magic stones; others are passed over.
constexpr int kStoneItemType = 1;
constexpr int kIconTag = 100;
constexpr int kStoneCellTag = 300;
constexpr float kStoneCellSide = 126;

constexpr const char* kCellFrame = "ui/ui_3/ui_cj_009";
const engine::Rect kCellInsets{{10, 12}, {2, 2}};

// The colour is held by address and compared by value, so the table can be built before the
// model's strings are. The format must take a string first and an int second, as stoneTexts passes
// them.
struct StoneLook {
    const std::string* colour;
    const char* colourTid;
    const char* effectTid;
    const char* effectFormat;
};

const std::array kStoneLooks{
    StoneLook{&Model::MAGICSTONE_TYPE_RED_STR, "TID_KRO_MAGICSTONE_RED", "TID_KRO_LIFEPOINT", "%s+%d"},
    StoneLook{&Model::MAGICSTONE_TYPE_PURPLE_STR, "TID_KRO_MAGICSTONE_PURPLE", "TID_KRO_ATTACKSPEED", "%s+%d%%"},
    StoneLook{&Model::MAGICSTONE_TYPE_BLUE_STR, "TID_KRO_MAGICSTONE_BLUE", "TID_KRO_ATTACKPOWER", "%s+%d%%"},
};

struct ResourcePrize {
    int id;
    ResourceType type;
    const char* frame;
};

// The ids are those of the prize data, not of ResourceType. There is no entry for 3, so such a
// prize finds nothing.
const std::array kResourcePrizes{
    ResourcePrize{1, ResourceType::Gold, "ui/ui_3/ui_1974_0"},
    ResourcePrize{2, ResourceType::Elixir, "ui/ui_3/ui_1985_0"},
    ResourcePrize{4, ResourceType::Gems, "ui/ui_3/ui_2019_0"},
};
constexpr int kDragonId = 9;
constexpr const char* kDragon = "Dragon";
constexpr const char* kStarFrame = "ui/ui_3/ui_cj_006";

// The pointer leads into the constant table, so nobody frees it; it is null for an unknown id.
const ResourcePrize* resourcePrize(int id) {
    const auto found = std::ranges::find(kResourcePrizes, id, &ResourcePrize::id);
    return found == kResourcePrizes.end() ? nullptr : &*found;
}

Ref<engine::Node> cellImage() {
    Ref<engine::NineSliceSprite> image = engine::NineSliceSprite::createWithSpriteFrameName(kCellFrame, kCellInsets);
    // A missing frame gives a plain empty node, so the menu item still gets an image and the cell
    // keeps working.
    if (!image)
        return engine::make<engine::Node>();
    image->setContentSize({kStoneCellSide, kStoneCellSide});
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition({kStoneCellSide / 2, kStoneCellSide / 2});
    return image;
}

/// An empty grid that stands where the layout's `frame` stands and as large.
CShopTableView* addStoneGrid(engine::Node* panel, const engine::Node* frame) {
    // The panel keeps the grid, and the returned pointer is only borrowed. Without a frame to copy
    // from, the grid keeps its own default place and size.
    if (!panel)
        return nullptr;
    const Ref<CShopTableView> grid = CShopTableView::create();
    grid->setIgnoreAnchorPointForPosition(false);
    if (frame) {
        grid->setAnchorPoint(frame->getAnchorPoint());
        grid->setPosition(frame->getPosition());
        grid->setContentSize(frame->getContentSize());
        grid->setVisible(frame->isVisible());
    }
    return panel->addChild(grid, 0, kStoneGridTag);
}

// A null stone makes an empty cell: no tap handler and no tag. findStoneCell takes the missing tag
// as the end of the stones.
Ref<engine::MenuItem> makeStoneCell(const SpareStone* stone, engine::MenuItem::Handler handler) {
    Ref<engine::MenuItem> cell = engine::MenuItem::create(cellImage(), cellImage(), nullptr,
                                                          stone ? std::move(handler) : engine::MenuItem::Handler{});
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setContentSize({kStoneCellSide, kStoneCellSide});
    if (!stone)
        return cell;
    cell->setTag(kStoneCellTag);
    if (Ref<Graphics::Sprite> icon = Utilities::getMagicStoneIcon(stone->colour, stone->level)) {
        icon->setPosition({kStoneCellSide / 2, kStoneCellSide / 2});
        icon->setScale(1.2f);
        cell->addChild(icon, 0, kIconTag);
    }
    // The label starts empty, and setStoneCellCount fills it just below by finding it through its
    // tag, so it must be a child of the cell first.
    if (Ref<engine::Node> count = bitmapLabel("", {1, 0}, {kStoneCellSide - 3, 5}, 0.6f))
        cell->addChild(count, 1, kStoneCountTag);
    setStoneCellCount(cell, stone->spare);
    // Levels are stored from 0 and shown from 1: a stone of level 0 reads Lvl:1.
    if (Ref<engine::Node> level =
            bitmapLabel(formatted("Lvl:%d", stone->level + 1), {0, 1}, {3, kStoneCellSide - 3}, 0.4f)) {
        level->setColor(engine::kYellow);
        cell->addChild(level, 1, kStoneCountTag);
    }
    // The colour and level put on the cell are what showsStone compares, and what a tap handler
    // can read to learn which stone was tapped.
    cell->setUserObject(engine::make<StoneColour>(stone->colour));
    cell->setUserData(stone->level);
    return cell;
}

}  // namespace

// Returns null when the label cannot be created, so callers test the result before adding it.
Ref<engine::Node> bitmapLabel(const std::string& text, engine::Point anchor, engine::Point position, float scale) {
    Ref<engine::BitmapLabel> label = engine::BitmapLabel::create(text, kBitmapFont);
    if (!label)
        return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setScale(scale);
    return label;
}

// The text is cut at 63 characters. A pattern with a single number ignores the second one: x%d
// with 5 gives x5.
std::string formatted(const char* pattern, int first, int second) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), pattern, first, second);
    return text.data();
}

// The node must not be null; the result is in the node's own coordinates.
engine::Point middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// A null node, or one whose user object is of another kind, gives an empty name. That name is
// static, so the returned reference stays valid.
const std::string& stoneColourOf(const engine::Node* node) {
    static const std::string kNone;
    const auto* colour = node ? dynamic_cast<const StoneColour*>(node->getUserObject()) : nullptr;
    return colour ? colour->name : kNone;
}

std::vector<SpareStone> spareStones() {
    std::vector<SpareStone> stones;
    for (const kro::PackItem& item : Model::GameModel::sharedInstance()->localUser()->GetPackItems()) {
        // A stone in use is not spare: 5 in total with 3 used leaves 2. Items with nothing left
        // over get no cell.
        const int spare = item.total() - item.used();
        if (item.type().type() == kStoneItemType && spare > 0)
            stones.push_back({Model::MagicStoneTypeToString(item.type().id()), item.type().level(), spare});
    }
    return stones;
}

// The first pack item that matches in type, colour and level decides; without a match the count is
// 0.
int spareStoneCount(const std::string& colour, int level) {
    const int id = Model::MagicStoneTypeToInt(colour);
    for (const kro::PackItem& item : Model::GameModel::sharedInstance()->localUser()->GetPackItems())
        if (item.type().type() == kStoneItemType && item.type().id() == id && item.type().level() == level)
            return item.total() - item.used();
    return 0;
}

void setStoneCellCount(engine::MenuItem* cell, int count) {
    engine::Node* label = cell ? cell->getChildByTag<engine::Node>(kStoneCountTag) : nullptr;
    if (!label)
        return;
    // The number is kept beside the text, so it can be read back without parsing the label.
    label->setUserData(count);
    setText(label, formatted("x%d", count));
}

bool showsStone(const engine::Node* node, const std::string& colour, int level) {
    return node && stoneColourOf(node) == colour && node->getUserData() == level;
}

// Fills the grid column by column, stones first and empty cells after them. The look must have at
// least one cell height, since the cell index is divided by their number, and no more than there
// are menu tags.
void drawStoneGrid(engine::Node* panel, const engine::Node* frame, const StoneGridLook& look,
                   const engine::MenuItem::Handler& onTap) {
    CShopTableView* grid = addStoneGrid(panel, frame);
    if (!grid)
        return;
    const engine::Size size = grid->getContentSize();
    // The visible width is shared out evenly: a grid 600 wide showing 4 columns gets columns of
    // 150.
    const engine::Size column{size.width / look.columnsShown, size.height};
    const std::size_t perColumn = look.cellHeights.size();

    const std::vector<SpareStone> stones = spareStones();
    CShopTableView::Rows& rows = grid->GetTableItem();
    // The grid is padded with empty cells up to leastCells: 3 stones and a minimum of 8 give 5
    // empty cells.
    for (std::size_t i = 0; i < std::max(stones.size(), look.leastCells); ++i) {
        const std::size_t place = i % perColumn;
        const Ref<engine::MenuItem> cell = makeStoneCell(i < stones.size() ? &stones[i] : nullptr, onTap);
        // Cell heights are fractions of the grid's height, so 0.75 in a grid 400 high puts the
        // cell at 300.
        cell->setPosition({column.width * 0.5f, size.height * look.cellHeights[place]});
        const auto menu = engine::make<engine::Menu>();
        menu->setTouchPriority(kButtonPriority);
        menu->addChild(cell);
        // A new column starts whenever the place wraps to 0. With two heights, cells 0 and 1 share
        // the first column and cell 2 opens the second. The column must be in rows before its menu
        // is added below.
        if (place == 0) {
            const auto holder = engine::make<engine::Node>();
            holder->setContentSize(column);
            rows.push_back(holder);
        }
        rows.back()->addChild(menu, 0, kStoneMenuTags[place]);
    }
    // The refresh comes after all columns are in, so that the grid lays out the full set.
    grid->Refresh();
    grid->setMoveable(rows.size() >= look.draggableColumns);
}

// The look must have as many cell heights as the one the grid was drawn with, as the menus are
// found by their place in the column.
engine::MenuItem* findStoneCell(engine::Node* panel, const StoneGridLook& look, const std::string& colour, int level) {
    auto* grid = panel ? panel->getChildByTag<CShopTableView>(kStoneGridTag) : nullptr;
    if (!grid)
        return nullptr;
    for (const Ref<engine::Node>& column : grid->GetTableItem()) {
        for (std::size_t place = 0; place < look.cellHeights.size(); ++place) {
            auto* menu = column->getChildByTag<engine::Node>(kStoneMenuTags[place]);
            auto* cell = menu ? menu->getChildByTag<engine::MenuItem>(kStoneCellTag) : nullptr;
            // Stones come before empty cells, so the first place without a tagged cell ends the
            // whole search, not just this column.
            if (!cell)
                return nullptr;
            if (showsStone(cell, colour, level))
                return cell;
        }
    }
    return nullptr;
}

// The value loses its fraction: 7.9 is shown as 7. An unknown colour gives two empty texts.
StoneTexts stoneTexts(const std::string& colour, float effectValue) {
    const auto look =
        std::ranges::find_if(kStoneLooks, [&](const StoneLook& candidate) { return *candidate.colour == colour; });
    if (look == kStoneLooks.end())
        return {};
    std::array<char, 256> effect{};
    std::snprintf(effect.data(), effect.size(), look->effectFormat, Utilities::getStringByTID(look->effectTid).c_str(),
                  static_cast<int>(effectValue));
    return {Utilities::getStringByTID(look->colourTid), effect.data()};
}

std::vector<engine::Node*> drawRewardStrip(const RewardStrip& strip, const Model::Data::TaskRewards* awards) {
    // All positions are copied before any node moves, so a slot that is itself moved further down
    // still gives its old place. A missing slot counts as the origin.
    std::vector<engine::Point> places;
    for (engine::Node* slot : strip.slots)
        places.push_back(slot ? slot->getPosition() : engine::Point{});
    // Hiding comes before the test for awards, so a strip without awards ends up empty instead of
    // keeping old ones.
    for (engine::Node* node : strip.hidden)
        if (node)
            node->setVisible(false);

    std::vector<engine::Node*> shown;
    if (!awards)
        return shown;
    // Places and awards share one index, so a skipped award leaves its place free: if the second
    // of three is no resource, the third still stands in the third place. Awards beyond the last
    // slot are not drawn.
    for (std::size_t k = 0; k < places.size() && k < awards->size(); ++k) {
        const Model::Data::DataAward& award = (*awards)[k];
        if (award.type != Model::Data::DataAward::kResource)
            continue;
        const ResourceType type = award.GetResourceType();
        engine::Node* node = type == ResourceType::Gold     ? strip.gold
                             : type == ResourceType::Elixir ? strip.elixir
                             : type == ResourceType::Gems   ? strip.gems
                                                            : nullptr;
        if (!node)
            continue;
        node->setVisible(true);
        setText(node->getChildByTag<engine::Node>(strip.amountTag), Utilities::strSpaceNum(award.amount));
        node->setPosition(places[k]);
        shown.push_back(node);
    }
    return shown;
}

// Returns null when the prize has no picture. The caption is written only in the cases that know
// one, so the caller's text otherwise stays as it was.
Ref<engine::Sprite> prizeIcon(const Around::Web::tagTurnTableReward& prize, std::string& text, const PrizeLook& look) {
    Ref<engine::Sprite> icon;
    float scale = 1;
    switch (prize.type) {
        case kPrizeResource:
            text = Utilities::strSpaceNum(prize.amount);
            if (const ResourcePrize* resource = resourcePrize(prize.id))
                icon = Graphics::Sprite::createWithSpriteFrameName(resource->frame);
            scale = look.resource;
            break;
        case kPrizeTroop:
            // The dragon is the only troop with an icon and a caption here; presentReward has the
            // same limit.
            if (prize.id == kDragonId) {
                icon = Utilities::getCharatersIconByName(kDragon);
                text = Utilities::getStringByTID("TID_DRAGON");
            }
            scale = look.troop;
            break;
        case kPrizeStone: {
            const std::string& colour = Model::MagicStoneTypeToString(prize.id);
            if (!colour.empty())
                icon = Utilities::getMagicStoneIcon(colour, prize.level);
            std::array<char, 128> caption{};
            // Level 2 and amount 3 give a 3, the level word, then x3, as the shown level is one
            // higher than the stored one.
            std::snprintf(caption.data(), caption.size(), "%d%sx%d", prize.level + 1,
                          Utilities::getStringByTID(look.levelTid).c_str(), prize.amount);
            text = caption.data();
            scale = look.stone;
            break;
        }
        case kPrizeStar:
            // A star scale of 0 means that the caller shows no stars: there is no icon, and the
            // text is left alone.
            if (look.star > 0) {
                icon = Graphics::Sprite::createWithSpriteFrameName(kStarFrame);
                text.clear();
            }
            scale = look.star;
            break;
        default: break;
    }
    if (icon)
        icon->setScale(scale);
    return icon;
}

// Adds the prize to the local player's data. A star, or a resource id missing from the table,
// changes nothing here.
void presentReward(const Around::Web::tagTurnTableReward& prize) {
    const auto& player = Model::GameModel::sharedInstance()->localUser();
    switch (prize.type) {
        case kPrizeResource:
            if (const ResourcePrize* resource = resourcePrize(prize.id))
                player->changeResource(resource->type, prize.amount);
            break;
        case kPrizeTroop:
            if (prize.id == kDragonId)
                player->presentCharacters(kDragonId, prize.amount);
            break;
        case kPrizeStone: player->presentMagicStone(prize.id, prize.level, prize.amount); break;
        default: break;
    }
}

// The type is tested first because ids repeat between types: id 4 means gems only for a resource
// prize.
bool isGemPrize(const Around::Web::tagTurnTableReward& prize) {
    const ResourcePrize* resource = prize.type == kPrizeResource ? resourcePrize(prize.id) : nullptr;
    return resource && resource->type == ResourceType::Gems;
}

// Takes out ordinary spaces and the full-width space U+3000 that East Asian keyboards type, so AB
// 12 becomes AB12. Other characters, such as tabs, stay.
std::string cleanedCode(std::string text) {
    Utilities::string_replace(text, " ", "");
    Utilities::string_replace(text, "\u3000", "");
    return text;
}

}  // namespace kro::Game::UI
