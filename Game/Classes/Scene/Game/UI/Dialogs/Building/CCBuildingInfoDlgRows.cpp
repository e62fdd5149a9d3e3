/*
 * Fills the information dialog from a table that gives each kind of building its bars and the
 * height of its description. A Draw method passes its kind to describeAs, which refuses a building
 * of another kind before it touches the dialog, and otherwise draws the bars, the text and the
 * icons. Only after that do some kinds add more: a stone and defence facts, a handler that follows
 * production, or a row of troops or spells. The order of bars in the table matters, because other
 * methods address them by index.
 */
#include <algorithm>
#include <map>

#include "Components/ComponentNames.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Building/CCBuildingInfoDlg.h"

namespace kro::Game::UI {

using namespace Components;
using Icon = BuildingStats::Icon;
using Model::ResourceType;
using Stat = Model::LevelSpecifiedDataType;
using Utilities::getStringByTID;

namespace {

/// Where a bar's value comes from.
enum class Source {
    /// The level's value, of the highest level's.
    Level,
    /// The level's hit points, at full length.
    Hitpoints,
    /// What the building stores now, of the level's capacity.
    StoredGold,
    StoredElixir,
    /// The units housed in all army camps, of their room.
    Army,
    /// The spells made, of the forge's room.
    Spells,
};

// Flags of one bar, joined with | in the table and tested one by one in describeAs.
enum Fit : unsigned {
    kPlain = 0,
    kAnchored = 1,
    /// A bar shorter than its picture is not drawn.
    kHides = 2,
    /// The title keeps its "<number>".
    kAsIs = 4,
    /// "value/most" rather than the value alone.
    kOfMost = 8,
    /// Hundredths, shown in tenths.
    kHundredths = 16,
};

// One bar of the table. For the stored resources and the spells, stat names the capacity, and
// describeAs takes the amount from elsewhere. For the army both numbers come from the player, so
// the value of stat is not shown.
struct Statistic {
    Source source;
    Stat stat;
    const char* tid;
    Icon icon;
    unsigned fit = kPlain;
};

struct Description {
    std::vector<Statistic> bars;
    /// Where the description's top is.
    float textY;
};

// Shared by all the kinds below except the bomb. Both numbers are the current level's, so a
// building with 400 hit points shows 400 of 400.
const Statistic kHitpoints{Source::Hitpoints, Stat::Hitpoints, "TID_HITPOINTS", Icon::Hitpoint, kAnchored | kOfMost};

// Builds a store's bar, where capacity is the statistic that holds the most the building can keep
// at its level.
Statistic stored(Source source, Stat capacity, Icon icon) {
    return {source, capacity, "TID_PRODUCTION_CAPACITY", icon, kHides | kOfMost};
}

// A bar's place in its vector is its index in _stats. The production handler updates bar 0, so the
// store must stay first for the mine and the pump, and showStone uses bar 2, which the two bars of
// a defence leave free. A kind that is passed to describeAs needs an entry here, because at()
// throws for a missing one.
const std::map<BuildingRows, Description> kDescriptions{
    {BuildingRows::Defense, {{{Source::Level, Stat::Damage, "TID_DPS", Icon::Damage}, kHitpoints}, 220}},
    {BuildingRows::OnlyHitPoint, {{kHitpoints}, 400}},
    {BuildingRows::ElixirPump,
     {{stored(Source::StoredElixir, Stat::ResourceMax, Icon::MaxElixir),
       {Source::Level, Stat::ResourcePerHour, "TID_PRODUCTION_RATE", Icon::GainElixir, kHides},
       kHitpoints},
      400}},
    {BuildingRows::GoldMine,
     {{stored(Source::StoredGold, Stat::ResourceMax, Icon::MaxGold),
       {Source::Level, Stat::ResourcePerHour, "TID_PRODUCTION_RATE", Icon::GainGold, kHides},
       kHitpoints},
      400}},
    {BuildingRows::ElixirStorage,
     {{stored(Source::StoredElixir, Stat::MaxStoredElixir, Icon::MaxElixir), kHitpoints}, 400}},
    {BuildingRows::GoldStorage, {{stored(Source::StoredGold, Stat::MaxStoredGold, Icon::MaxGold), kHitpoints}, 400}},
    {BuildingRows::TownHall,
     {{stored(Source::StoredElixir, Stat::MaxStoredElixir, Icon::MaxElixir),
       stored(Source::StoredGold, Stat::MaxStoredGold, Icon::MaxGold), kHitpoints},
      400}},
    {BuildingRows::TroopHousing,
     {{{Source::Army, Stat::HousingSpace, "TID_UNIT_STORAGE_CAPACITY_ALL", Icon::CharCnt, kHides | kOfMost},
       kHitpoints},
      250}},
    {BuildingRows::SpellForge,
     {{{Source::Spells, Stat::HousingSpace, "TID_SPELL_STORAGE_CAPACITY", Icon::SpellCnt, kHides | kOfMost},
       kHitpoints},
      250}},
    {BuildingRows::Bomb,
     {{{Source::Level, Stat::Damage, "TID_DPS", Icon::Damage},
       {Source::Level, Stat::DamageRadius, "TID_DAMAGERADIUS", Icon::DamageRadius,
        kAnchored | kAsIs | kOfMost | kHundredths},
       {Source::Level, Stat::RearmCost, "TID_REARMCOST", Icon::GainGold, kAnchored | kAsIs | kOfMost}},
      220}},
};

/// The cells of the army camp's and the spell forge's rows.
constexpr int kTroopCells = 17;
constexpr int kSpellCells = 8;
constexpr engine::Size kCellSize{160, 200};
// Subtracted from the scale that would fit the cell's width, not multiplied with it.
constexpr float kCellShrink = 0.2f;
constexpr float kIconDrop = 5;
constexpr engine::Point kCountAt{10, -5};
constexpr engine::Point kMarksAt{5, 5};
constexpr float kHeaderFontSize = 30;
constexpr engine::Color3 kHeaderColor{52, 52, 52};
// A share of the panel's height, measured from its bottom.
constexpr float kHeaderHeight = 0.52f;

constexpr float kStoneScale = 1.3f;
constexpr float kStoneLabelGap = 50;

// Needs a local user, because the pointer is dereferenced at once.
Model::PlayerData& player() {
    return *Model::GameModel::sharedInstance()->localUser();
}

// A resource that the building has no entry for counts as 0.
int storedOf(const Core::Entity& building, ResourceType type) {
    const StoredResources& stored = building.property(ENTITY_PROPERTY_STORAGE_RESOUCES);
    const auto found = stored.find(type);
    return found != stored.end() ? found->second : 0;
}

}  // namespace

// Answers false before anything is changed, so the next kind can be tried on an untouched dialog.
// Once the kind fits the answer is true, even if the layout lacks the bars or the text.
bool CCBuildingInfoDlg::describeAs(const Core::Entity& building, BuildingRows rows) {
    if (rowsOf(building) != rows)
        return false;
    const BuildingFacts facts(building);
    const Description& description = kDescriptions.at(rows);
    // Lengths are shares of the track, so without one the bars are skipped, while the description
    // is still written.
    if (_stats.hasTrack()) {
        const float length = _stats.fullLength();
        for (std::size_t index = 0; index < description.bars.size(); ++index) {
            const Statistic& statistic = description.bars[index];
            const int bar = static_cast<int>(index);
            // A radius kept as 350 becomes 3.5 here, before it is compared or printed.
            const double scale = statistic.fit & kHundredths ? 100.0 : 1.0;
            double value = facts.value(statistic.stat, facts.level) / scale;
            // By default a bar measures the current level against the highest one, and the sources
            // below replace one or both numbers.
            double most = facts.value(statistic.stat, facts.maxLevel) / scale;
            switch (statistic.source) {
                case Source::Level: break;
                case Source::Hitpoints: most = value; break;
                case Source::StoredGold:
                case Source::StoredElixir:
                    // The level's value is the capacity here, so it moves to most before value is
                    // overwritten with the stored amount. With a capacity of 5000 and 1200 stored,
                    // the bar reads 1200 of 5000 and fills 0.24 of the track.
                    most = value;
                    value = storedOf(
                        building, statistic.source == Source::StoredGold ? ResourceType::Gold : ResourceType::Elixir);
                    break;
                case Source::Army:
                    // These are the player's totals and not this camp's own share.
                    most = player().maxUnitOfTroopHousing();
                    // Troops beyond the room are not counted, so 220 housed in a room of 200 shows
                    // as 200 of 200 and the bar stays within its track.
                    value = std::min<double>(player().unitOfTroopHousing(), most);
                    break;
                case Source::Spells:
                    // As with the stores, the room is saved in most before value becomes the
                    // number of spells made.
                    most = value;
                    value = player().unitOfSpells();
                    break;
            }

            // A layout may lack a bar, and then its title, value and icon are skipped with it.
            if (engine::NineSliceSprite* drawn = _stats.bar(index).current) {
                // A maximum of 0 draws as nothing rather than dividing by it; hit points are always a full bar.
                const float share = statistic.source == Source::Hitpoints ? 1
                                    : most > 0                            ? static_cast<float>(value / most)
                                                                          : 0;
                // True when the wanted length is less than the picture's own width. Only bars
                // marked kHides disappear then, and their title and number are still written.
                const bool shorter = BuildingStats::stretch(drawn, length * share);
                if (shorter && statistic.fit & kHides)
                    drawn->setVisible(false);
                _stats.setTitle(bar, statistic.tid, statistic.fit & kAsIs);
                std::string text;
                // Hundredths are tested first because the bomb's radius also carries kOfMost, and
                // the whole-number branch would cut 3.5 down to 3.
                if (statistic.fit & kHundredths)
                    text = tenthsText(value) + "/" + tenthsText(most);
                else if (statistic.fit & kOfMost)
                    text = pairText(static_cast<int>(value), "/", static_cast<int>(most));
                else
                    text = std::to_string(static_cast<int>(value));
                _stats.setValue(bar, text, statistic.fit & kAnchored);
                _stats.showIcon(bar, statistic.icon);
            }
        }
        // The layout's bars are shared by all kinds, so those past the end of this kind's list are
        // hidden: a storage uses bars 0 and 1, and hiding starts at 2.
        _stats.hideBarsFrom(static_cast<int>(description.bars.size()));
    }
    if (_infoText && facts.config) {
        setText(_infoText, getStringByTID(facts.config->infoTid()));
        // The height depends on how much stands below or above the text in each kind, from 220 for
        // defences and bombs to 400 for plain buildings.
        _infoText->setPositionY(description.textY);
    }
    // Defences and bombs keep this part of the dialog because their Draw methods fill it after
    // this returns.
    if (rows != BuildingRows::Defense && rows != BuildingRows::Bomb)
        _stats.hideDefenceInfo();
    return true;
}

// The stone goes in after describeAs, which has by then hidden the bars from index 2 on, the place
// where the stone is shown.
bool CCBuildingInfoDlg::DrawDefenseBuilding(const EntityPtr& building) {
    if (!describeAs(*building, BuildingRows::Defense))
        return false;
    const BuildingFacts facts(*building);
    showStone(facts);
    _stats.fillDefenceInfo(facts, /*bowCase=*/true);
    return true;
}

bool CCBuildingInfoDlg::DrawOnlyHitPointBuilding(const EntityPtr& building) {
    return describeAs(*building, BuildingRows::OnlyHitPoint);
}

bool CCBuildingInfoDlg::DrawElixirPumpBuilding(const EntityPtr& building) {
    if (!describeAs(*building, BuildingRows::ElixirPump))
        return false;
    const BuildingFacts facts(*building);
    // This is the same capacity that describeAs has just drawn, so later updates continue from the
    // same scale.
    followProduction(facts.value(Stat::ResourceMax, facts.level));
    return true;
}

bool CCBuildingInfoDlg::DrawGoldMineBuilding(const EntityPtr& building) {
    if (!describeAs(*building, BuildingRows::GoldMine))
        return false;
    const BuildingFacts facts(*building);
    followProduction(facts.value(Stat::ResourceMax, facts.level));
    return true;
}

bool CCBuildingInfoDlg::DrawElixirStorageBuilding(const EntityPtr& building) {
    return describeAs(*building, BuildingRows::ElixirStorage);
}

bool CCBuildingInfoDlg::DrawGoldStorageBuilding(const EntityPtr& building) {
    return describeAs(*building, BuildingRows::GoldStorage);
}

bool CCBuildingInfoDlg::DrawTownHallBuilding(const EntityPtr& building) {
    return describeAs(*building, BuildingRows::TownHall);
}

bool CCBuildingInfoDlg::DrawTroopHousingBuilding(const EntityPtr& building) {
    if (!describeAs(*building, BuildingRows::TroopHousing))
        return false;
    // Reached only for an army camp, so the items node stays hidden for kinds without units.
    showUnits(/*spells=*/false);
    return true;
}

bool CCBuildingInfoDlg::DrawSpellForgeBuilding(const EntityPtr& building) {
    if (!describeAs(*building, BuildingRows::SpellForge))
        return false;
    showUnits(/*spells=*/true);
    return true;
}

bool CCBuildingInfoDlg::DrawBombBuilding(const EntityPtr& building) {
    if (!describeAs(*building, BuildingRows::Bomb))
        return false;
    _stats.fillDefenceInfo(BuildingFacts(*building), /*bowCase=*/false);
    return true;
}

// Shows the stone set in a building, as an icon and a line of text in the place of the third bar.
// Nothing is shown when the layout has no such bar or the player has no addon for this building's
// id.
void CCBuildingInfoDlg::showStone(const BuildingFacts& building) {
    int type = 0;
    int kind = 0;
    int level = 0;
    // haveAddonItems fills type, kind and level, so they hold meaningful values only past this
    // check.
    if (!_stats.bar(2).current || !player().haveAddonItems(building.objectId, type, kind, level))
        return;
    const engine::Point at = _stats.besideBar(2);
    const std::string& name = Model::MagicStoneTypeToString(kind);
    // The icon and the text do not depend on each other: without a picture or a background the
    // label below is still filled.
    if (const auto icon = Utilities::getMagicStoneIcon(name, level); icon && background()) {
        icon->setScale(kStoneScale);
        icon->setVisible(true);
        icon->setPosition(at);
        background()->addChild(icon);
    }

    const auto& stone = Model::GameModel::sharedInstance()->magicStoneConfigOfName(name, level);
    // A stone without a config shows an effect of 0. The cast drops the fraction, so 12.7 is shown
    // as 12.
    const int value = stone ? static_cast<int>(stone->effectValue) : 0;
    const std::string levelText = filledText("TID_LEVEL_NUM", {{"<number>", std::to_string(level + 1)}});
    std::string stoneName;
    std::string attribute;
    // Red adds a plain number of points, while purple and blue add a percentage. For another name
    // both texts stay empty and the label shows little more than the level.
    if (name == Model::MAGICSTONE_TYPE_RED_STR) {
        stoneName = getStringByTID("TID_KRO_MAGICSTONE_RED");
        attribute = getStringByTID("TID_KRO_LIFEPOINT") + " + " + std::to_string(value);
    } else if (name == Model::MAGICSTONE_TYPE_PURPLE_STR) {
        stoneName = getStringByTID("TID_KRO_MAGICSTONE_PURPLE");
        attribute = getStringByTID("TID_KRO_ATTACKSPEED") + " + " + std::to_string(value) + "%";
    } else if (name == Model::MAGICSTONE_TYPE_BLUE_STR) {
        stoneName = getStringByTID("TID_KRO_MAGICSTONE_BLUE");
        attribute = getStringByTID("TID_KRO_ATTACKPOWER") + " + " + std::to_string(value) + "%";
    }
    if (_stoneLabel) {
        _stoneLabel->setPosition({at.x + kStoneLabelGap, at.y});
        // No space is added after the level text, because that text may bring its own.
        setText(_stoneLabel, levelText + stoneName + " " + attribute);
        _stoneLabel->setVisible(true);
    }
}

// Fills the items node with one cell for each place and then turns it into a list. Filled cells
// come first, followed by empty ones up to a fixed number.
void CCBuildingInfoDlg::showUnits(bool spells) {
    if (!_itemsNode)
        return;
    if (background()) {
        std::string header = getStringByTID(spells ? "TID_SPELLS_INSIDE" : "TID_HOUSING_TROOPS_INSIDE");
        // Only the spells' header carries a count, such as 2/5, written straight after the text.
        if (spells)
            header += std::to_string(player().unitOfSpells()) + "/" + std::to_string(player().maxUnitOfSpells());
        const auto label = engine::Label::create(header, "Helvetica", kHeaderFontSize);
        label->setColor(kHeaderColor);
        const engine::Size panel = background()->getContentSize();
        label->setPosition({panel.width / 2, panel.height * kHeaderHeight});
        background()->addChild(label);
    }
    // onEnter hid the node, and it is shown again only for the kinds that have units.
    _itemsNode->setVisible(true);

    const Model::PlayerData::Units units = spells ? player().spells() : player().characters();
    const int cells = spells ? kSpellCells : kTroopCells;
    // With 3 kinds of troops the row has 3 filled cells and 14 empty ones. Kinds beyond the number
    // of cells are not shown.
    for (int index = 0; index < cells; ++index) {
        engine::Node* cell = _itemsNode->addChild(engine::make<engine::Node>());
        cell->setContentSize(kCellSize);
        // With the anchor at the lower left corner, the positions below count from the cell's own
        // corner.
        cell->setAnchorPoint({});
        const bool filled = index < static_cast<int>(units.size());
        const auto back = Graphics::Sprite::createWithSpriteFrameName(filled ? "ui/ui_3/033" : "ui/ui_3/029");
        // The cell is already in the row, so a missing picture leaves a gap and the cells after it
        // keep their places.
        if (!back)
            continue;
        // A picture 200 wide gets 160 / 200 - 0.2 = 0.6 and is drawn 120 wide, which leaves a
        // margin in the cell.
        const float scale = kCellSize.width / back->getContentSize().width - kCellShrink;
        back->setAnchorPoint({0.5f, 1});
        back->setPosition({kCellSize.width / 2, kCellSize.height});
        back->setScale(scale);
        cell->addChild(back);
        if (!filled)
            continue;

        const Model::Data::CharacterInfo& unit = units[index];
        const auto icon = Utilities::getCharatersIconByName(unit.type());
        if (!icon)
            continue;
        icon->setAnchorPoint({0.5f, 1});
        // Gives the icon the drawn width of its background: with a scale of 0.6, a background 200
        // wide and an icon 100 wide, the icon's scale is 1.2 and it also covers 120.
        icon->setScale(scale * back->getContentSize().width / icon->getContentSize().width);
        icon->setPosition({kCellSize.width / 2, kCellSize.height - kIconDrop});
        cell->addChild(icon);
        // The count is the number of ids held for this kind of unit. As a child of the icon it is
        // scaled along with it.
        if (const auto count = engine::BitmapLabel::create("x" + std::to_string(unit.ids_size()), "font/font_0.fnt")) {
            count->setAnchorPoint({0, 1});
            count->setPosition(kCountAt);
            count->setColor(engine::kWhite);
            icon->addChild(count);
        }
        // A negative level gets no marks, while level 0 does.
        if (const int level = player().characterLevel(unit.type()); level >= 0)
            addLevelMarks(icon, level, kMarksAt);
    }
    // Must come last, because it moves the finished cells into the list and clears _itemsNode.
    drawCharTable(true);
}

}  // namespace kro::Game::UI
