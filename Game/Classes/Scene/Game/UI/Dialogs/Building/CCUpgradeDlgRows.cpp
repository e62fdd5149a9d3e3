/*
 * Compares a building's current level with its next one, using a table of bars for each kind, and
 * lists what the next level unlocks. Each Draw method goes through compareAs, which refuses other
 * kinds before it changes anything. Barracks and spell forges then show icons of new units, and a
 * town hall lists new buildings in a table. The small models in that table are placed after a
 * short delay, using the scale and position in the shop's item table. They are cached across
 * dialogs, so a model is taken out of its old row before it joins a new one.
 */
#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <span>

#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/CallFunctionImmediately.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/Config/SpellsConfigElement.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Building/CCUpgradeDlg.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using namespace Components;
using Icon = BuildingStats::Icon;
using Stat = Model::LevelSpecifiedDataType;

namespace {

/// How a bar compares its statistic.
enum Fit : unsigned {
    kPlain = 0,
    /// The value's left end is where the title ends.
    kAnchored = 1,
    /// A bar shorter than its picture is drawn narrower rather than longer.
    kSqueezed = 2,
    /// The current level alone, at full length.
    kFull = 4,
    /// The title keeps its "<number>".
    kAsIs = 8,
    /// Hundredths, shown in tenths.
    kHundredths = 16,
};

// One bar of the table. The current, next and highest values are all read from the same statistic.
struct Comparison {
    Stat stat;
    const char* tid;
    Icon icon;
    unsigned fit = kPlain;
};

// Shared by all the kinds below except the bomb.
const Comparison kHitpoints{Stat::Hitpoints, "TID_HITPOINTS", Icon::Hitpoint, kAnchored};

/// The bars of each kind of building, from the top.
const std::map<BuildingRows, std::vector<Comparison>> kComparisons{
    {BuildingRows::Defense, {{Stat::Damage, "TID_DPS", Icon::Damage}, kHitpoints}},
    {BuildingRows::OnlyHitPoint, {kHitpoints}},
    {BuildingRows::ElixirPump,
     {{Stat::ResourceMax, "TID_PRODUCTION_CAPACITY", Icon::MaxElixir, kSqueezed},
      {Stat::ResourcePerHour, "TID_PRODUCTION_RATE", Icon::GainElixir},
      kHitpoints}},
    {BuildingRows::GoldMine,
     {{Stat::ResourceMax, "TID_PRODUCTION_CAPACITY", Icon::MaxGold, kSqueezed},
      {Stat::ResourcePerHour, "TID_PRODUCTION_RATE", Icon::GainGold},
      kHitpoints}},
    {BuildingRows::ElixirStorage,
     {{Stat::MaxStoredElixir, "TID_PRODUCTION_CAPACITY", Icon::MaxElixir, kSqueezed}, kHitpoints}},
    {BuildingRows::GoldStorage,
     {{Stat::MaxStoredGold, "TID_PRODUCTION_CAPACITY", Icon::MaxGold, kSqueezed}, kHitpoints}},
    {BuildingRows::TownHall,
     {{Stat::MaxStoredElixir, "TID_PRODUCTION_CAPACITY", Icon::MaxElixir, kFull},
      {Stat::MaxStoredGold, "TID_PRODUCTION_CAPACITY", Icon::MaxGold, kFull},
      kHitpoints}},
    {BuildingRows::TroopHousing, {{Stat::HousingSpace, "TID_UNIT_STORAGE_CAPACITY", Icon::CharCnt}, kHitpoints}},
    {BuildingRows::SpellForge, {{Stat::HousingSpace, "TID_SPELL_STORAGE_CAPACITY", Icon::SpellCnt}, kHitpoints}},
    {BuildingRows::Bomb,
     {{Stat::Damage, "TID_DPS", Icon::Damage},
      {Stat::DamageRadius, "TID_DAMAGERADIUS", Icon::DamageRadius, kAnchored | kAsIs | kHundredths},
      {Stat::RearmCost, "TID_REARMCOST", Icon::GainGold, kAnchored | kAsIs}}},
};

/// The troops that a barrack may unlock, and the spells of a spell forge, in the order in which they are looked at.
constexpr std::array kTroops{"Barbarian", "Balloon", "Archer", "Wizard",       "Goblin",
                             "Healer",    "Giant",   "Dragon", "Wall Breaker", "TORVA"};
// These are the keys for the config lookup, so their spelling must match the config and not the
// dictionary.
constexpr std::array kSpells{"LighningStorm", "HealingWave", "Haste"};

/// The pages of the shop where buildings are sold, and so given a picture.
constexpr std::array kShopPages{200000U, 300000U, 400000U};

// createTableView gives the list this tag, and listNewBuildings finds it by the tag among the
// background's children.
constexpr int kListTag = 50;
// The label in a row's layout that receives the number of buildings.
constexpr int kRowCountTag = 100;
/// With fewer rows the list shows them all and does not scroll.
constexpr std::size_t kRowsThatScroll = 8;
// In seconds, from the filling of the list to the drawing of the models.
constexpr float kModelDelay = 0.1f;
constexpr float kRowModelScale = 0.5f;
// A share of the row's height, which is also divided by the model's shop scale.
constexpr float kRowModelDrop = 0.6f;
/// Where, as a share of the row, a building without a scale of its own is put before it is dropped.
constexpr engine::Point kUnscaledAt{0.5f, 0.8f};

/// Built once and kept: the small models of the town hall's list, one a building.
std::map<std::string, std::shared_ptr<Core::Entity>>& rowModels() {
    // The map is allocated and never deleted, so its models are not destroyed while the program's
    // static objects are torn down.
    static auto* const models = new std::map<std::string, std::shared_ptr<Core::Entity>>;
    return *models;
}

// A highest value of 0 gives an empty bar instead of a division by zero.
float share(double value, double most) {
    return most > 0 ? static_cast<float>(value / most) : 0;
}

/// The bar's picture keeps its width, and the bar is narrowed to the length.
void squeeze(engine::NineSliceSprite* bar, float length) {
    if (!bar)
        return;
    const float base = BuildingStats::baseWidth(bar);
    BuildingStats::stretch(bar, length);
    // With a picture 40 wide, a length of 10 gives a scale of 0.25. A length of 40 or more sets
    // the scale back to 1, which also undoes an earlier narrowing.
    bar->setScaleX(length < base && base > 0 ? length / base : 1);
}

}  // namespace

// Answers false before any change when the kind differs, so another kind can be tried. When the
// kind fits the answer is true, even if the layout has no track and no bars are drawn.
bool CCUpgradeDlg::compareAs(const Core::Entity& building, BuildingRows rows) {
    if (rowsOf(building) != rows)
        return false;
    const BuildingFacts facts(building);
    const std::vector<Comparison>& bars = kComparisons.at(rows);
    if (_stats.hasTrack()) {
        const float length = _stats.fullLength();
        for (std::size_t index = 0; index < bars.size(); ++index) {
            const Comparison& comparison = bars[index];
            const int bar = static_cast<int>(index);
            const double scale = comparison.fit & kHundredths ? 100.0 : 1.0;
            const double current = facts.value(comparison.stat, facts.level) / scale;
            const double next = facts.value(comparison.stat, facts.level + 1) / scale;
            const double most = facts.value(comparison.stat, facts.maxLevel) / scale;
            BuildingStats::Bar& drawn = _stats.bar(index);
            // A bar missing from the layout is passed over, and the remaining ones keep their
            // index.
            if (!drawn.current)
                continue;

            // The town hall's two capacities are not compared: the current value fills the track
            // and the bar of the next level is hidden.
            if (comparison.fit & kFull) {
                BuildingStats::stretch(drawn.current, length);
                BuildingStats::stretch(drawn.next, length);
                if (drawn.next)
                    drawn.next->setVisible(false);
            } else if (comparison.fit & kSqueezed) {
                // Both bars are measured against the highest level, just as in the branch below,
                // and differ only in how a short one is drawn.
                squeeze(drawn.current, share(current, most) * length);
                squeeze(drawn.next, share(next, most) * length);
            } else {
                // With 400 now, 500 next and 1000 at the highest level, the bars take 0.4 and 0.5
                // of the track, and the difference is the gain.
                BuildingStats::stretch(drawn.current, share(current, most) * length);
                BuildingStats::stretch(drawn.next, share(next, most) * length);
            }

            _stats.setTitle(bar, comparison.tid, comparison.fit & kAsIs);
            std::string value;
            // Hundredths are tested first, as whole numbers would lose the fraction. A radius of
            // 300 that grows to 350 reads as 3.0 plus 0.5, and one that does not grow shows a
            // single number.
            if (comparison.fit & kHundredths)
                value = next - current == 0.0 ? tenthsText(current)
                                              : tenthsText(current) + "+" + tenthsText(next - current);
            else if (next == current || comparison.fit & kFull)
                value = std::to_string(static_cast<int>(current));
            else
                value = pairText(static_cast<int>(current), "+", static_cast<int>(next - current));
            _stats.setValue(bar, value, comparison.fit & kAnchored);
            _stats.showIcon(bar, comparison.icon);
        }
        // Bars beyond this kind's list are left over from the shared layout and are hidden.
        _stats.hideBarsFrom(static_cast<int>(bars.size()));
    }
    // The Draw methods of defences and bombs fill this part once compareAs has returned true.
    if (rows != BuildingRows::Defense && rows != BuildingRows::Bomb)
        _stats.hideDefenceInfo();
    return true;
}

bool CCUpgradeDlg::DrawDefenseBuilding(const EntityPtr& building) {
    if (!compareAs(*building, BuildingRows::Defense))
        return false;
    _stats.fillDefenceInfo(BuildingFacts(*building), /*bowCase=*/true);
    return true;
}

bool CCUpgradeDlg::DrawOnlyHitPointBuilding(const EntityPtr& building) {
    if (!compareAs(*building, BuildingRows::OnlyHitPoint))
        return false;
    // A barrack has only hit points to compare, so it shares this kind and is told apart by name.
    // At the highest level there is no next one to unlock anything.
    if (const BuildingFacts facts(*building); facts.name == "Barrack" && facts.level < facts.maxLevel)
        showUnlockedUnits(facts, /*spells=*/false);
    return true;
}

bool CCUpgradeDlg::DrawElixirPumpBuilding(const EntityPtr& building) {
    return compareAs(*building, BuildingRows::ElixirPump);
}

bool CCUpgradeDlg::DrawGoldMineBuilding(const EntityPtr& building) {
    return compareAs(*building, BuildingRows::GoldMine);
}

bool CCUpgradeDlg::DrawElixirStorageBuilding(const EntityPtr& building) {
    return compareAs(*building, BuildingRows::ElixirStorage);
}

bool CCUpgradeDlg::DrawGoldStorageBuilding(const EntityPtr& building) {
    return compareAs(*building, BuildingRows::GoldStorage);
}

bool CCUpgradeDlg::DrawTownHallBuilding(const EntityPtr& building) {
    if (!compareAs(*building, BuildingRows::TownHall))
        return false;
    // The list describes the next town hall level, so it is left out at the highest one.
    if (const BuildingFacts facts(*building); facts.level < facts.maxLevel)
        listNewBuildings(facts);
    return true;
}

bool CCUpgradeDlg::DrawTroopHousingBuilding(const EntityPtr& building) {
    return compareAs(*building, BuildingRows::TroopHousing);
}

bool CCUpgradeDlg::DrawSpellForgeBuilding(const EntityPtr& building) {
    if (!compareAs(*building, BuildingRows::SpellForge))
        return false;
    // The same rule as for the barrack: without a next level there are no spells to announce.
    if (const BuildingFacts facts(*building); facts.level < facts.maxLevel)
        showUnlockedUnits(facts, /*spells=*/true);
    return true;
}

bool CCUpgradeDlg::DrawBombBuilding(const EntityPtr& building) {
    if (!compareAs(*building, BuildingRows::Bomb))
        return false;
    _stats.fillDefenceInfo(BuildingFacts(*building), /*bowCase=*/false);
    return true;
}

// The caption appears whenever the layout has it, even if no unit matches. The box is shown only
// once an icon has been put in it.
void CCUpgradeDlg::showUnlockedUnits(const BuildingFacts& building, bool spells) {
    if (_unlockCaption) {
        setText(_unlockCaption,
                Utilities::getStringByTID(spells ? "TID_UNLOCK_SPELL_FORGE_SPELL" : "TID_UNLOCK_BARRACK_TROOP"));
        _unlockCaption->setVisible(true);
    }
    if (!_unlockBox)
        return;
    const engine::Size box = _unlockBox->getContentSize();
    // The configs count building levels from 1. A barrack stored at level 0 is shown as level 1,
    // and its next level is 2, so 2 is looked for.
    const int wanted = building.level + 2;
    const Model::GameModel& model = *Model::GameModel::sharedInstance();
    const auto unlocks = [&](const char* name) {
        if (spells) {
            const auto& spell = model.spellsConfigOfName(name);
            // The level must match exactly, so units that earlier levels unlocked are not shown
            // again.
            return spell && spell->spellForgeLevel() == wanted;
        }
        const auto& troop = model.characterConfigOfName(name);
        return troop && troop->barrackLevel() == wanted;
    };
    // The two arrays differ in length and so in type, and the span lets one loop serve both.
    const std::span<const char* const> candidates = spells ? std::span<const char* const>(kSpells) : kTroops;
    for (const char* name : candidates) {
        if (!unlocks(name))
            continue;
        const auto icon = Utilities::getCharatersIconByName(name);
        if (!icon)
            continue;
        // Several of them lie on top of each other.
        icon->setScale(box.width / icon->getContentSize().width);
        icon->setPosition({box.width / 2, box.height / 2});
        _unlockBox->addChild(icon);
        _unlockBox->setVisible(true);
    }
}

// Builds the rows first and their models later. Each row gets its count at once and an action that
// draws the building into it after the delay.
void CCUpgradeDlg::listNewBuildings(const BuildingFacts& townHall) {
    if (_unlockCaption) {
        setText(_unlockCaption, Utilities::getStringByTID("TID_UNLOCK_BUILDINGS"));
        _unlockCaption->setVisible(true);
    }
    // Without a background or an items node no list is made. The search by tag then finds nothing,
    // and only the caption is shown.
    createTableView();
    auto* list = background() ? background()->getChildByTag<CShopTableView>(kListTag) : nullptr;
    if (!list)
        return;

    const auto& townhalls = Model::GameModel::sharedInstance()->townhallLevels();
    // Each delayed action holds this reference, so the dialog still exists when its models are
    // drawn.
    const engine::Ref<CCUpgradeDlg> self(this);
    // Asks for what the next town hall level adds, with the level counted from 0 as it is stored.
    for (const auto& [name, count] : townhalls.newBuildings(townHall.level + 1)) {
        const auto loader = Core::NodeLoader::create();
        loader->setProperty(Core::NODE_LOADER_PROPERTY_OWNER, static_cast<engine::Object*>(this));
        const engine::Ref<engine::Node> row = loader->loadNodeFromConfiguration(kUpgradeDialogItem);
        // A row whose layout fails to load is left out, and the other buildings are still listed.
        if (!row)
            continue;
        std::cout << name << " : " << count << '\n';
        list->GetTableItem().push_back(row);
        setText(row->getChildByTag(kRowCountTag), "x" + std::to_string(count));
        // The action runs after the loop has ended, so the name is copied into it and the row is
        // held by reference count.
        const auto draw = [self, row, name = name] { self->drawEntityOnItem(row, name); };
        background()->runAction(engine::actions::sequence(engine::actions::delay(kModelDelay),
                                                          Utilities::CallFunctionImmediately::create(draw)));
    }
    // The rows were added straight to the list's own items, so it is refreshed once after the last
    // one.
    list->Refresh();
    // Seven rows stay fixed, and from eight on the list keeps its scrolling.
    if (list->GetTableItem().size() < kRowsThatScroll)
        list->setMoveable(false);
}

void CCUpgradeDlg::createTableView() {
    if (!background() || !_itemsNode)
        return;
    const auto list = CShopTableView::create();
    if (!list)
        return;
    list->setTag(kListTag);
    replacePlaceholder(_itemsNode, list);
    // The node has been replaced by the list, so its pointer is cleared and a second call makes no
    // further list.
    _itemsNode = nullptr;
}

// Takes the model from the cache, or loads it, and stands it in the row. If the building has no
// config, model or shop entry, the row keeps just its count.
void CCUpgradeDlg::drawEntityOnItem(engine::Node* row, const std::string& name) {
    auto& models = rowModels();
    auto cached = models.find(name);
    if (cached == models.end()) {
        const auto config = Model::GameModel::sharedInstance()->buildingConfigOfName(name);
        const auto entity = config ? Core::ResourceManager::sharedInstance()->loadEntityWithModelName(
                                         config->model(), Core::ownedBy(nullptr, {"battle"}))
                                   : nullptr;
        if (!entity)
            return;
        // The list shows buildings as newly built. A model that has a level property is set to
        // level 0, and any other gets the skin named for level 0.
        if (entity->hasProperty(ENTITY_PROPERTY_LEVEL))
            entity->setProperty(ENTITY_PROPERTY_LEVEL, 0);
        else
            entity->changeSkin(config->levelText(Stat::ExportName, 0), "");
        entity->setProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);
        // Only a loaded model is stored, so a failed load is tried again the next time the
        // building is listed.
        cached = models.emplace(name, entity).first;
    }

    float scale = 1;
    engine::Point position;
    // The scale divides the drop below, so zero must be kept out, and a negative one would turn
    // the drop into a lift.
    if (!row || !getShopItemInfo(name, *row, scale, position) || scale <= 0)
        return;
    // The larger the model, the smaller the drop: in a row 100 high, a scale of 1 lowers it by 60
    // and a scale of 2 by 30.
    position.y -= kRowModelDrop * row->getContentSize().height / scale;
    // The model may still stand in the row of a dialog that is closing.
    cached->second->removeFromParent();
    // The rows are smaller than the shop's cards, so the model gets half of its shop scale.
    cached->second->setScale(scale * kRowModelScale);
    // The shop's places are shares of its taller cards: dropped by as much in a row, a model of scale 1 or less
    // would stand below the row's foot and be cut off, so it stands no lower than the foot.
    constexpr float kLowestFoot = 0.2f;
    // In a row 100 high the lowest place is 20. A start at 80 with scale 1 ends exactly there,
    // while scale 0.5 would drop by 120 to -40 and is raised to 20.
    cached->second->setPosition({position.x, std::max(position.y, kLowestFoot * row->getContentSize().height)});
    row->addChild(cached->second);
}

// Looks a building up in the shop's pages and takes the first item of that name. The scale and
// position are set only when the answer is true, and the position is in the row's own units.
bool CCUpgradeDlg::getShopItemInfo(const std::string& name, const engine::Node& row, float& scale,
                                   engine::Point& position) {
    const auto items = Core::ResourceManager::sharedInstance()->loadConfiguration(kShopItemTable);
    if (!items || items->empty())
        return false;
    for (const unsigned page : kShopPages) {
        const FptNode* group = items->get_child_optional(std::to_string(page));
        if (!group)
            return false;
        for (const auto& [key, item] : *group) {
            if (item.get("name", "") != name)
                continue;
            // The shop sizes a building without a scale by its card, so the row stands it in its own middle.
            const std::optional<float> read = item.get_optional<float>("scale");
            if (!read) {
                scale = 1;
                position = {kUnscaledAt.x * row.getContentSize().width, kUnscaledAt.y * row.getContentSize().height};
                return true;
            }
            scale = *read;
            const std::string at = item.get("picpos", "");
            if (at.empty())
                position = {};
            else if (at.starts_with('%')) {
                // The percent sign marks shares of the row and is cut off before parsing. Shares
                // of 0.5 and 0.8 in a row of 200 by 100 give the point 100, 80.
                const engine::Point fraction = engine::parsePoint(std::string_view(at).substr(1));
                position = {fraction.x * row.getContentSize().width, fraction.y * row.getContentSize().height};
            } else {
                // Without the sign the numbers are used as they stand, whatever the size of the
                // row.
                position = engine::parsePoint(at);
            }
            return true;
        }
    }
    // The building is on none of the pages, so the caller draws no model for it.
    return false;
}

}  // namespace kro::Game::UI
