/*
 * Shows a unit's picture, statistics and description, or, when opened for research, the gain of
 * the next level and a button to start it. onEnter reads the unit, mode and building from the
 * parameters, then has the derived class draw its rows through valuesOf and drawRow, and lastly
 * shows or hides the parts that belong to research. The upgrade button leads to startResearch
 * directly, or after missing elixir has been bought. Both a successful start and the back button
 * reopen the dialog this one came from.
 */
#include "Scene/Game/UI/Dialogs/Army/CCUnitInfoDlg.h"

#include <cstdlib>

#include "Components/ComponentNames.h"
#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Army/ArmyTools.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI {

using engine::Node;
using Model::GameModel;
using Model::LevelSpecifiedDataType;
using namespace army;

namespace {

constexpr int kPriceTag = 300;
/// The ends of a bar's frame, which no bar covers.
constexpr float kFrameEnds = 45;
constexpr float kIconOffset = 50;
constexpr float kValueGap = 10;

// A highest value of 0 gives an empty share instead of a division by zero. Two negative values
// still give a positive share: -60 of -120 is 0.5.
float shareOf(int value, int highest) {
    return highest != 0 ? static_cast<float>(value) / static_cast<float>(highest) : 0;
}

// The bar never gets narrower than its original size, so even a share of 0 leaves a short piece
// visible.
void stretch(engine::NineSliceSprite* bar, float width) {
    if (bar)
        bar->setContentSize({std::max(bar->getOriginalSize().width, width), bar->getContentSize().height});
}

}  // namespace

void CCUnitInfoDlg::describe(Core::LayoutBindings& layout) {
    layout.member("dlgTitle", _title);
    // The layout counts rows from 1: row 0 is bound to "progressbar1", "progressbar1_1",
    // "pb1Title" and "pb1value".
    for (std::size_t row = 0; row < _bars.size(); ++row) {
        const std::string number = std::to_string(row + 1);
        layout.member("progressbar" + number, _bars[row]);
        layout.member("progressbar" + number + "_1", _nextBars[row]);
        layout.member("pb" + number + "Title", _rowTitles[row]);
        layout.member("pb" + number + "value", _rowValues[row]);
    }
    layout.member("progressbarBK", _barFrame);
    layout.member("icoHitpoint", _hitpointIcon);
    layout.member("icoElixir", _elixirIcon);
    layout.member("icoDamage", _damageIcon);
    layout.member("InfoText", _infoText);
    layout.member("InfoArea", _infoArea);
    layout.member("attackAim", _attackAim);
    layout.member("trainingtime", _trainingTime);
    layout.member("btnUpgrade", _upgradeButton);
    layout.member("upgradetime_bg", _upgradeTimePanel);
    layout.member("upgradetime", _upgradeTime);
    layout.button("OnBtnBack", &CCUnitInfoDlg::OnBtnBack);
    layout.button("OnBtnUpgrade", &CCUnitInfoDlg::OnBtnUpgrade);
    CCDialog::describe(layout);
}

void CCUnitInfoDlg::onEnter() {
    CCDialog::onEnter();
    const Core::Parameters& given = parameters();
    _name = given.get(PARAMETER_CHARACTERINFO_NAME);
    // The mode is optional; without it the dialog keeps the default of 1 and shows plain
    // information.
    if (given.contains(PARAMETER_CHARACTERINFO_TYPE))
        _mode = given.get(PARAMETER_CHARACTERINFO_TYPE);
    _entity = entityOf(given);
    _characterType = given.get(PARAMETER_CHARACTERINFO_CHARACTERTYPE);
    // The level and the mode must be set before drawRows, because valuesOf and drawRow read them.
    _level = player().characterLevel(_name);
    const Model::ObjectConfigElement* unit = config();

    // Levels are stored from 0 but shown from 1. A stored level of 3 is titled 4 as information
    // and 5 for research, which names the level to be reached.
    setText(_title, filledText("TID_ITEM_LEVEL", {{"<item>", Utilities::getStringByTID(unit ? unit->tid() : "")},
                                                  {"<number>", std::to_string(_level + (isResearchFace() ? 2 : 1))}}));
    if (const auto photo = Utilities::getCharatersPhotoByName(_name); photo && background()) {
        const engine::Size panel = background()->getContentSize();
        // The anchor is the middle of the picture's lower edge, so scaling makes it grow upwards
        // and to both sides from the given place.
        photo->setAnchorPoint({0.5f, 0});
        photo->setPosition({picturePlace().x * panel.width, picturePlace().y * panel.height});
        photo->setScale(pictureScale());
        background()->addChild(photo);
    }
    // The rows need a config, as valuesOf dereferences it without a test.
    if (unit)
        drawRows();

    const bool research = isResearchFace();
    if (_infoText) {
        _infoText->setVisible(!research);
        if (!research) {
            setText(_infoText, Utilities::getStringByTID(unit ? unit->infoTid() : ""));
            _infoText->setPositionY(infoTextY());
        }
    }
    // drawRow sizes the next-level bars in either mode, so they have to be hidden here when there
    // is no research. The casts give the list a single element type.
    for (Node* node : {static_cast<Node*>(_upgradeButton), _upgradeTimePanel, static_cast<Node*>(_nextBars[0]),
                       static_cast<Node*>(_nextBars[1]), static_cast<Node*>(_nextBars[2])}) {
        if (node)
            node->setVisible(research);
    }
    if (!research)
        return;
    DrawUpgradeBtn();
    if (unit) {
        // The time for reaching the next level is looked up under the present level, just as
        // researchCost does with the cost.
        const float seconds = unit->levelFloat(LevelSpecifiedDataType::UpgradeTimeH, _level);
        setText(_upgradeTime, Utilities::getTime2BySec(static_cast<int>(seconds)));
    }
    // Mode 3 shows the button in grey; OnBtnUpgrade itself also accepts mode 2 alone.
    if (_mode == 3)
        Utilities::GrayBtn(_upgradeButton, true, 1);
}

// Requires a config. The highest value is the scale for both bars of a row, so the present and the
// next level can be compared by length.
CCUnitInfoDlg::Values CCUnitInfoDlg::valuesOf(LevelSpecifiedDataType type) const {
    const Model::ObjectConfigElement& unit = *config();
    return {unit.levelInt(type, _level), unit.levelInt(type, unit.maxLevel()), unit.levelInt(type, _level + 1)};
}

void CCUnitInfoDlg::drawRow(int row, const Values& values, const std::string& title, std::string_view unit,
                            bool absolute, engine::Sprite* icon) {
    const auto index = static_cast<std::size_t>(row);
    engine::NineSliceSprite* bar = _bars[index];
    if (!_barFrame || !bar)
        return;
    // A layout may keep its rows hidden until they are drawn, for the units that have none.
    if (Node* panel = bar->getParent())
        panel->setVisible(true);
    // With a frame 245 wide, 200 remain for the bars. Values of 30 now, 45 next and 120 at most
    // make them 50 and 75 wide.
    const float full = _barFrame->getContentSize().width - kFrameEnds;
    stretch(bar, full * shareOf(values.current, values.highest));
    stretch(_nextBars[index], full * shareOf(values.next, values.highest));

    Node* titleLabel = _rowTitles[index];
    setText(titleLabel, title);
    // Healing is kept as a negative number; with absolute set, both the value and its gain are
    // shown without the sign.
    const auto shown = [absolute](int value) { return std::to_string(absolute ? std::abs(value) : value); };
    std::string text = shown(values.current);
    // The unit is added once, after the gain: 40 now, 50 next and a unit of "/s" read "40+10/s".
    if (isResearchFace())
        text += "+" + shown(values.next - values.current);
    text += unit;
    if (Node* value = _rowValues[index]) {
        setText(value, text);
        // The value stands right behind the title, so the title's text has to be set before its
        // width is read. A title 100 wide puts the value at 110.
        value->setPositionX((titleLabel ? titleLabel->getContentSize().width : 0) + kValueGap);
        if (row > 0)
            value->setAnchorPoint({0, 0.5f});
    }
    if (icon && bar->getParent()) {
        const engine::Point place = bar->getParent()->getPosition();
        icon->setPosition({place.x - kIconOffset, place.y});
        icon->setVisible(true);
    }
}

// Null is a valid result, as drawRow then draws the row without an icon. The copy belongs to the
// background and gets its position from drawRow.
engine::Sprite* CCUnitInfoDlg::healIcon(int row) {
    if (_damageIcon)
        _damageIcon->setVisible(false);
    const engine::NineSliceSprite* bar = _bars[static_cast<std::size_t>(row)];
    if (!_hitpointIcon || !bar || !bar->getParent() || !background())
        return nullptr;
    return background()->addChild(Utilities::dupSprite(_hitpointIcon));
}

void CCUnitInfoDlg::drawUnitTime(int seconds) {
    setText(_trainingTime, unitTimeText(seconds));
}

int CCUnitInfoDlg::researchCost() const {
    const Model::ObjectConfigElement* unit = config();
    return unit ? unit->levelInt(LevelSpecifiedDataType::UpgradeCost, _level) : 0;
}

void CCUnitInfoDlg::DrawUpgradeBtn() {
    if (!_upgradeButton)
        return;
    const int cost = researchCost();
    const Model::Resources& owned = *player().resources();
    const int amount = paysInGems() ? owned.gems() : owned.elixir();
    setButtonText(_upgradeButton, kPriceTag, std::to_string(cost));
    // The price turns red on both images when the player has too little of the currency that
    // paysInGems selects. Having exactly the cost stays white, in line with the test in
    // OnBtnUpgrade.
    for (Node* image : {_upgradeButton->getNormalImage(), _upgradeButton->getSelectedImage()}) {
        if (Node* label = image ? image->getChildByTag(kPriceTag) : nullptr)
            label->setColor(amount < cost ? engine::kRed : engine::kWhite);
    }
}

void CCUnitInfoDlg::OnBtnUpgrade(engine::MenuItem* sender) {
    if (!sender || !_entity || _mode != 2)
        return;
    playClick();
    const int cost = researchCost();
    const Model::Resources& owned = *player().resources();
    if (paysInGems()) {
        if (owned.gems() >= cost) {
            startResearch();
            return;
        }
        // Too few gems end the dialog: it closes, the refusal is shown and the shop's treasure
        // page opens.
        closeDialog(nullptr);
        promptRefusal("TID_POPUP_NOT_ENOUGH_DIAMONDS_TITLE");
        openDialog(kShopTreasurePage, {{PARAMETER_SHOPSTATE, 1}});
        return;
    }
    // Elixir has three outcomes. For a cost of 500 with 300 owned, a storage capacity of 800 leads
    // to an offer of the missing 200, while a capacity of 400 is refused, since the stores could
    // never hold the price.
    if (owned.elixir() >= cost) {
        startResearch();
    } else if (player().resourceStorageCapacity(Model::ResourceType::Elixir) >= cost) {
        // Keeps the dialog object alive until the offer is answered, as the callback still needs
        // its building and unit type.
        const engine::Ref<CCUnitInfoDlg> self = this;
        offerMissingElixir(cost - owned.elixir(), [self](bool bought) {
            if (bought)
                self->startResearch();
        });
    } else {
        promptRefusal("TID_RESOURCE_CAP_FULL_ELIXIR");
    }
}

// Needs _entity, which OnBtnUpgrade has tested. If the model turns the research down, the dialog
// stays open.
void CCUnitInfoDlg::startResearch() {
    const int laboratory = _entity->property(Components::ENTITY_PROPERTY_OBJECT_ID);
    if (GameModel::sharedInstance()->Research(laboratory, _characterType))
        OnBtnBack();
}

void CCUnitInfoDlg::OnBtnBack() {
    playClick();
    if (!GameScene::currentScene())
        return;
    // The building is handed back so that the reopened dialog shows the same one the player came
    // from.
    openDialog(isResearchFace() ? kLaboratoryDialog : openerLayout(), {{PARAMETER_ENTITYPTR, _entity}});
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
