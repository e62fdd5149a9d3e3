/*
 * Decides how a building is to be described, reads its name, level and configuration, and fills
 * the labels, bars and icons that show its statistics. A dialog first ties the layout's names to
 * the pointers through describe; they start as null, and the methods here test a pointer before
 * they use it directly. Bars, titles and values share one index from 0 to 2, and an icon is placed
 * by the index of its bar. A title has to be set before its value, because the value is positioned
 * by the title's width.
 */
#include "Scene/Game/UI/Dialogs/Building/BuildingStats.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "Components/ComponentNames.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroFramework/Utilities/ValueConversions.h"
#include "KroGraphics/Models/Model.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

using namespace Components;
using Model::BuildingClass;
using Utilities::getStringByTID;

namespace {

/// The track is a little longer than the longest bar, which keeps clear of its rim.
constexpr float kTrackRim = 35;
constexpr float kValueGap = 10;
constexpr float kIconOffset = 50;

// Names are matched exactly, and one that is not listed ends as None in rowsOf. Defences need no
// entry, since their class decides for them.
const std::map<std::string, BuildingRows, std::less<>> kRowsByName{
    {"Barrack", BuildingRows::OnlyHitPoint},
    {"Laboratory", BuildingRows::OnlyHitPoint},
    {"Worker Building", BuildingRows::OnlyHitPoint},
    {"Wall", BuildingRows::OnlyHitPoint},
    {"Elixir Pump", BuildingRows::ElixirPump},
    {"Gold Mine", BuildingRows::GoldMine},
    {"Elixir Storage", BuildingRows::ElixirStorage},
    {"Gold Storage", BuildingRows::GoldStorage},
    {"Town Hall", BuildingRows::TownHall},
    {"Troop Housing", BuildingRows::TroopHousing},
    {"Spell Forge", BuildingRows::SpellForge},
    {"Mine", BuildingRows::Bomb},
    {"Superbomb", BuildingRows::Bomb},
};

// The order must follow BuildingStats::Icon: describe binds by position here and showIcon casts
// the enum to the same position, so Icon::Damage, 5, has to meet "icoDamage". The array of icons
// holds nine, and a tenth name would make its at() throw.
constexpr std::array kIconNames{
    "icoHitpoint", "icoMaxGold", "icoMaxElixir", "icoGainGold",     "icoGainElixir",
    "icoDamage",   "icoCharCnt", "icoSpellCnt",  "icoDamageRadius",
};

// The target type is a set of bits, so ground and air together form a case of their own. No bits,
// or an unknown one, gives an empty text.
std::string targetsText(int targetType) {
    switch (targetType) {
        case Model::kTargetsGround: return getStringByTID("TID_INFO_TARGET_TYPE_GROUND");
        case Model::kTargetsAir: return getStringByTID("TID_INFO_TARGET_TYPE_AIR");
        case Model::kTargetsGround | Model::kTargetsAir: return getStringByTID("TID_INFO_TARGET_TYPE_GROUND_AND_AIR");
        default: return {};
    }
}

}  // namespace

BuildingRows rowsOf(const Core::Entity& building) {
    // The class is asked before the name, so a defence never takes the rows of a name in the
    // table.
    if (building.property(ENTITY_PROPERTY_BUILDING_CLASS) == BuildingClass::Defense)
        return BuildingRows::Defense;
    const auto found = kRowsByName.find(building.property(ENTITY_PROPERTY_NAME));
    return found != kRowsByName.end() ? found->second : BuildingRows::None;
}

// The configuration is looked up with the name member, so name must stay declared before config in
// the class: members are initialised in the order of their declaration.
BuildingFacts::BuildingFacts(const Core::Entity& building)
    : name(building.property(ENTITY_PROPERTY_NAME)),
      level(building.property(ENTITY_PROPERTY_LEVEL)),
      objectId(building.property(ENTITY_PROPERTY_OBJECT_ID)),
      config(Model::GameModel::sharedInstance()->buildingConfigOfName(name)) {
    maxLevel = config ? config->maxLevel() : 0;
}

// Builds a second entity from the building's model, so the level and status set below do not touch
// the building itself. The level is separate from the facts, which lets a caller preview another
// level than the current one.
void addPreview(Graphics::Sprite* light, const Core::Entity& building, const BuildingFacts& facts, int level,
                engine::Object* owner) {
    const auto preview =
        building.model() ? building.model()->createEntityWithProperties(Core::ownedBy(owner, {"self"})) : nullptr;
    if (!preview || !light || !facts.config)
        return;
    preview->setProperty(ENTITY_PROPERTY_LEVEL, level);
    preview->setProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);

    // The building stands on the spot as it stands on its cells.
    constexpr float kPreviewScale = 0.6f;
    const engine::Size spot = light->getContentSize();
    const GameScene* scene = GameScene::currentScene();
    const float blockHeight = scene && scene->playground() ? scene->playground()->blockSize().height : 0;
    preview->setVisible(true);
    preview->setScale(kPreviewScale);
    // Lowered from the centre by the building's height in blocks: on a spot of 200 by 100, a
    // height of 3 with blocks 10 high gives (100, 20). Without a playground the block height is 0
    // and the preview sits at the centre.
    preview->setPosition({spot.width / 2, spot.height / 2 - facts.config->buildingSize().height * blockHeight});
    light->addChild(preview);
}

void BuildingStats::describe(Core::LayoutBindings& layout, bool withNextLevel) {
    layout.member("progressbarBK", _track);
    for (int index = 0; index < kBars; ++index) {
        // The layout counts from 1 and the array from 0: index 0 binds "progressbar1",
        // "progressbar1_1", "pb1Title" and "pb1value".
        const std::string number = std::to_string(index + 1);
        Bar& bar = _bars.at(index);
        layout.member("progressbar" + number, bar.current);
        if (withNextLevel)
            layout.member("progressbar" + number + "_1", bar.next);
        layout.member("pb" + number + "Title", bar.title);
        layout.member("pb" + number + "value", bar.value);
    }
    for (std::size_t icon = 0; icon < kIconNames.size(); ++icon)
        layout.member(kIconNames.at(icon), _icons.at(icon));
    layout.member("defenseInfoTextArea", _defenseInfo);
    layout.member("attackArea", _range);
    layout.member("attackType", _damageType);
    layout.member("attackAim", _targets);
    layout.member("attackFond", _preferredTarget);
}

float BuildingStats::fullLength() const {
    return _track ? _track->getContentSize().width - kTrackRim : 0;
}

float BuildingStats::baseWidth(const engine::NineSliceSprite* bar) {
    // Taken from the original size, because stretch overwrites the content size and a bar measured
    // by that could never get shorter again.
    return bar ? bar->getOriginalSize().width : 0;
}

bool BuildingStats::stretch(engine::NineSliceSprite* bar, float length) {
    if (!bar)
        return false;
    const float base = baseWidth(bar);
    // With a picture 40 wide, a length of 25 gives 40 and true, while 120 gives 120 and false.
    // Equal lengths give false.
    bar->setContentSize({std::max(base, length), bar->getContentSize().height});
    return base > length;
}

void BuildingStats::setTitle(int index, std::string_view tid, bool asIs) {
    std::string text = getStringByTID(tid);
    if (!asIs)
        Utilities::string_replace(text, "<number>", "");
    setText(_bars.at(index).title, text);
}

void BuildingStats::setValue(int index, std::string_view text, bool anchored) {
    const Bar& bar = _bars.at(index);
    if (!bar.value)
        return;
    setText(bar.value, text);
    // Uses the title's width at this moment: a title 120 wide puts the value at 130, and a title
    // changed later does not move it.
    if (bar.title)
        bar.value->setPositionX(bar.title->getContentSize().width + kValueGap);
    if (anchored)
        bar.value->setAnchorPoint({0, 0.5f});
}

engine::Point BuildingStats::besideBar(int index) const {
    const engine::Node* parent = _bars.at(index).current ? _bars.at(index).current->getParent() : nullptr;
    // The result is in the space of the node that holds the bar's parent: a parent at (200, 80)
    // gives (150, 80). Without a bar or a parent it is the origin.
    return parent ? parent->getPosition() - engine::Point{kIconOffset, 0} : engine::Point{};
}

// Each statistic has a single sprite, so a second call for the same icon moves it to the other
// bar.
void BuildingStats::showIcon(int index, Icon icon) {
    if (Graphics::Sprite* sprite = _icons.at(static_cast<std::size_t>(icon))) {
        sprite->setVisible(true);
        sprite->setPosition(besideBar(index));
    }
}

// An index of 1 keeps the first bar and hides the other two; 3 or more hides nothing.
void BuildingStats::hideBarsFrom(int index) {
    for (; index < kBars; ++index) {
        engine::NineSliceSprite* bar = _bars.at(index).current;
        if (bar && bar->getParent())
            bar->getParent()->setVisible(false);
    }
}

void BuildingStats::fillDefenceInfo(const BuildingFacts& building, bool bowCase) {
    if (!_defenseInfo || !building.config)
        return;
    const Model::BuildingConfigElement& config = *building.config;
    if (_range && config.attackDetial()) {
        // Ranges are shown in whole tiles, rounded.
        const int range = Utilities::plusHalfTruncated(config.attackDetial()->realAttackRange());
        // A least range that rounds to 0 is left out: 0.3 and 9 show "9", while 3 and 11 show "3 -
        // 11".
        const int least = Utilities::plusHalfTruncated(config.attackDetial()->realMinAttackRange());
        const std::string reach = least < 1 ? std::to_string(range) : pairText(least, " - ", range);
        setText(_range, filledText("TID_INFO_RANGE_VALUE", {{"<number>", reach}}));
    }
    // The radius is stored in hundredths, and 100.0 keeps the fraction: 50 becomes 0.5 and counts
    // as area damage, where whole division would give 0.
    const double radius = building.value(Model::LevelSpecifiedDataType::DamageRadius, building.level) / 100.0;
    setText(_damageType, getStringByTID(radius > 0 ? "TID_INFO_DAMAGE_TYPE_AOE" : "TID_INFO_DAMAGE_TYPE_SINGLE"));
    setText(_targets, targetsText(config.targetType()));

    // Asked first, so the Bow's own text wins over a preferred target in its configuration.
    if (bowCase && building.name == "Bow") {
        setText(_preferredTarget, getStringByTID("TID_PREFERRED_TARGET_BOW"));
    } else if (config.PreferredTarget().empty()) {
        setText(_preferredTarget, getStringByTID("TID_PREFERRED_TARGET_ANY"));
    } else if (const auto& troop =
                   Model::GameModel::sharedInstance()->characterConfigOfName(config.PreferredTarget())) {
        // A troop that the tables do not know leaves the label as the layout has it.
        setText(_preferredTarget, getStringByTID(troop->tid()));
    }
}

void BuildingStats::hideDefenceInfo() {
    if (_defenseInfo)
        _defenseInfo->setVisible(false);
}

std::string pairText(int first, std::string_view between, int second) {
    return std::to_string(first) + std::string(between) + std::to_string(second);
}

std::string tenthsText(double value) {
    std::array<char, 32> text{};
    // Rounds to one decimal and keeps a trailing zero: 1.46 gives "1.5" and 2 gives "2.0". A
    // number too long for the buffer is cut to 31 characters.
    std::snprintf(text.data(), text.size(), "%.1f", value);
    return text.data();
}

}  // namespace kro::Game::UI
