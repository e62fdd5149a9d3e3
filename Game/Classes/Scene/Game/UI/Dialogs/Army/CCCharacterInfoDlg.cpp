/*
 * Fills the unit information dialog with the numbers of one troop. The troop is looked up by _name
 * whenever it is needed, so no config pointer is stored. drawRows draws the three value rows and
 * the texts of the information area first, then gives the upgrade button a gem icon if the upgrade
 * is paid in gems. A config for _name has to exist by then, since DrawCharacterInfo works on a
 * reference to it.
 */
#include "Scene/Game/UI/Dialogs/Army/CCCharacterInfoDlg.h"

#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Army/ArmyTools.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI {

using engine::Node;
using Model::BuildingClass;
using Model::LevelSpecifiedDataType;
using Utilities::getStringByTID;

namespace {

const Utilities::Creatable<CCCharacterInfoDlg> kCreatable{"CCCharacterInfoDlg"};

constexpr int kResourceIconTag = 200;
constexpr const char* kGemFrame = "ui/ui_3/ui_2019_0";
constexpr float kRadiusUnit = 100.0f;

const Model::CharacterConfigElement* troopOf(const std::string& name) {
    return Model::GameModel::sharedInstance()->characterConfigOfName(name).get();
}

std::string titleOf(std::string_view tid) {
    // The text has a place for a number, but the row shows the value separately, so the place is
    // filled with nothing and only the title is left.
    return filledText(tid, {{"<number>", ""}});
}

/// The bonus against the preferred target is a fixed number in the text.
std::string preferredTarget(BuildingClass target) {
    const auto bonus = [](const char* number) {
        return filledText("TID_PREFERRED_TARGET_DAMAGE_BONUS", {{"<number>", number}});
    };
    switch (target) {
        case BuildingClass::Wall: return getStringByTID("TID_BUILDING_WALL") + bonus("40");
        case BuildingClass::Resource: return getStringByTID("TID_BUILDING_CLASS_RESOURCE") + bonus("2");
        // Defense is named without a bonus, and a class not listed here reads as any target.
        case BuildingClass::Defense: return getStringByTID("TID_BUILDING_CLASS_DEFENSE");
        default: return getStringByTID("TID_PREFERRED_TARGET_ANY");
    }
}

// The type is a set of flags, so both together are a case of their own. Other values give null,
// which the caller turns into an empty text.
const char* aimTid(int targetType) {
    switch (targetType) {
        case Model::kTargetsGround: return "TID_INFO_TARGET_TYPE_GROUND";
        case Model::kTargetsAir: return "TID_INFO_TARGET_TYPE_AIR";
        case Model::kTargetsGround | Model::kTargetsAir: return "TID_INFO_TARGET_TYPE_GROUND_AND_AIR";
        default: return nullptr;
    }
}

}  // namespace

void CCCharacterInfoDlg::describe(Core::LayoutBindings& layout) {
    layout.member("attackType", _attackType);
    layout.member("attackFond", _attackFond);
    layout.member("needspace", _needSpace);
    layout.member("movespeed", _moveSpeed);
    CCUnitInfoDlg::describe(layout);
}

const Model::ObjectConfigElement* CCCharacterInfoDlg::config() const {
    return troopOf(_name);
}

const char* CCCharacterInfoDlg::openerLayout() const {
    return kBarrackDialog;
}

bool CCCharacterInfoDlg::paysInGems() const {
    const auto* troop = troopOf(_name);
    // An unknown troop counts as not paid in gems, so the button keeps the icon it has.
    return troop && troop->upgradeResource() == Model::ResourceType::Gems;
}

void CCCharacterInfoDlg::drawRows() {
    DrawCharacterInfo();
    if (!paysInGems() || !_upgradeButton)
        return;
    // The pressed image has its own icon, which would otherwise still show the old resource during
    // a press.
    for (Node* image : {_upgradeButton->getNormalImage(), _upgradeButton->getSelectedImage()}) {
        if (auto* icon = image ? image->getChildByTag<engine::Sprite>(kResourceIconTag) : nullptr)
            icon->setDisplayFrameName(kGemFrame);
    }
}

void CCCharacterInfoDlg::DrawCharacterInfo() {
    const Model::CharacterConfigElement& troop = *troopOf(_name);
    const Values damage = valuesOf(LevelSpecifiedDataType::Damage);
    // A healer's damage is negative. A value of -35 gets the heal title and icon, and the row is
    // asked for absolute values so that the minus sign does not show.
    const bool heals = damage.current < 0;
    drawRow(0, damage, titleOf(heals ? "TID_HEAL" : "TID_DPS"), "", /*absolute=*/true,
            heals ? healIcon(0) : _damageIcon);
    drawRow(1, valuesOf(LevelSpecifiedDataType::Hitpoints), titleOf("TID_HITPOINTS"), "", false, _hitpointIcon);
    drawRow(2, valuesOf(LevelSpecifiedDataType::TrainingCost), titleOf("TID_TRAIN_COST"), "", false, _elixirIcon);

    // The rows above are drawn in any case; the texts below are only for a dialog with an
    // information area.
    if (!_infoArea)
        return;
    setText(_attackFond, preferredTarget(troop.preferedTargetBuildingClass()));
    // A configured 150 becomes 1.5, but the text depends only on the sign: 0 or less reads as
    // single target, anything above as area damage.
    const float radius = troop.levelFloat(LevelSpecifiedDataType::DamageRadius, _level) / kRadiusUnit;
    setText(_attackType, getStringByTID(radius <= 0 ? "TID_INFO_DAMAGE_TYPE_SINGLE" : "TID_INFO_DAMAGE_TYPE_AOE"));
    const char* aim = aimTid(troop.targetType());
    setText(_attackAim, aim ? getStringByTID(aim) : "");
    setText(_needSpace, std::to_string(troop.housingSpace()));
    drawUnitTime(troop.trainingTime());
    // The cast cuts the fraction off instead of rounding, so 2.9 would be shown as 2.
    setText(_moveSpeed, std::to_string(static_cast<int>(troop.speed())));
}

}  // namespace kro::Game::UI
