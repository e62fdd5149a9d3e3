/*
 * Fills the shared unit information dialog with the figures of one spell. drawRows() chooses the
 * set of rows by _name, and helpers draw the parts that several spells have in common: the main
 * effect in row 0, the forge cost in the last row, and the facts on target and brewing time.
 */
#include "Scene/Game/UI/Dialogs/Army/CCSpellsInfoDlg.h"

#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/SpellsConfigElement.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI {

using Model::LevelSpecifiedDataType;
using Utilities::getStringByTID;

namespace {

const Utilities::Creatable<CCSpellsInfoDlg> kCreatable{"CCSpellsInfoDlg"};

// Can return null when the model has no spell of that name.
const Model::SpellsConfigElement* spellOf(const std::string& name) {
    return Model::GameModel::sharedInstance()->spellsConfigOfName(name).get();
}

}  // namespace

void CCSpellsInfoDlg::describe(Core::LayoutBindings& layout) {
    layout.member("icoSpeed", _speedIcon);
    layout.member("icoTime", _timeIcon);
    CCUnitInfoDlg::describe(layout);
}

const Model::ObjectConfigElement* CCSpellsInfoDlg::config() const {
    return spellOf(_name);
}

const char* CCSpellsInfoDlg::openerLayout() const {
    return kSpellForgeDialog;
}

// Any name not listed is drawn as Freeze, so a new spell needs its own branch here.
void CCSpellsInfoDlg::drawRows() {
    if (_name == "LighningStorm")
        DrawInfo_LighningStorm();
    else if (_name == "HealingWave")
        DrawInfo_HealingWave();
    else if (_name == "Haste")
        DrawInfo_Haste();
    else if (_name == "Jump")
        DrawInfo_Jump();
    else
        DrawInfo_Freeze();
}

// A negative value stands for healing, so the sign picks the title and icon, and the row is drawn
// without it: -40 appears as a heal of 40. The placeholders in the titles are emptied because the
// row supplies the number itself.
void CCSpellsInfoDlg::drawStrikeRow(LevelSpecifiedDataType type, const std::string& title, std::string_view unit) {
    const Values values = valuesOf(type);
    const bool heals = values.current < 0;
    drawRow(0, values, heals ? filledText("TID_TOTAL_HEAL", {{"<number>", ""}}) : title, unit, /*absolute=*/true,
            heals ? healIcon(0) : _damageIcon);
}

void CCSpellsInfoDlg::drawCostRow(int row) {
    drawRow(row, valuesOf(LevelSpecifiedDataType::TrainingCost),
            filledText("TID_FORGE_COST", {{"<number>", ""}, {"<resource>", ""}}), "", false, _elixirIcon);
}

// This spell uses only two rows, so the parent of the third bar is hidden to take the whole row
// away.
void CCSpellsInfoDlg::DrawInfo_LighningStorm() {
    drawStrikeRow(LevelSpecifiedDataType::Damage, filledText("TID_SPELL_DAMAGE", {{"<number>", ""}}), "");
    drawCostRow(1);
    if (_bars[2] && _bars[2]->getParent())
        _bars[2]->getParent()->setVisible(false);
    drawFacts();
}

void CCSpellsInfoDlg::DrawInfo_Haste() {
    drawStrikeRow(LevelSpecifiedDataType::DamageBoostPercent, getStringByTID("TID_HASTE_DAMAGE"), "%");
    drawRow(1, valuesOf(LevelSpecifiedDataType::SpeedBoost), filledText("TID_HASTE_SPEED", {{"<number>", ""}}), "",
            false, _speedIcon);
    // The speed boost takes row 1 here, which moves the cost down to row 2.
    drawCostRow(2);
    drawFacts();
}

void CCSpellsInfoDlg::drawFacts() {
    if (!_infoArea)
        return;
    _infoArea->setVisible(true);
    setText(_attackAim, getStringByTID("TID_INFO_TARGET_TYPE_GROUND_AND_AIR"));
    drawUnitTime(spellOf(_name)->trainingTime());
}

}  // namespace kro::Game::UI
