/*
 * Runs the merging of stones: a tap on a grid cell lays a stone in the first free slot, a tap on a
 * slot takes it back, and with three laid the model is asked to merge. The kind on the plate is
 * kept in _plateColour and _plateLevel, while the number laid is counted from the children tagged
 * kStoneTag in the slots. From an accepted merge until the completion message, _merging makes the
 * taps do nothing. A change of the pack empties the plate and draws the grid again.
 */
#include "Scene/Game/UI/Dialogs/Progress/Stones/CCMergeStoneDlg.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Actions/Actions.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

namespace kro::Game::UI {

using namespace engine::actions;
using engine::Ref;

namespace {

const Utilities::Creatable<CCMergeStoneDlg> kCreatable{"CCMergeStoneDlg"};

constexpr int kStoneTag = 100;
constexpr int kPriceTag = 110;
constexpr int kMergedTag = 120;

/// Two cells a column, eight columns to the grid's width.
constexpr std::array kCellHeights{0.75f, 0.25f};
constexpr StoneGridLook kGrid{.columnsShown = 8, .cellHeights = kCellHeights, .leastCells = 16, .draggableColumns = 9};

/// Stones of these levels are shown as Lvl:1 to Lvl:10 and may be merged.
constexpr int kHighestMergedLevel = 9;

constexpr float kBlinkScale = 1.3f;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kEffectScale = 0.5f;
constexpr float kShowMergedAfter = 1.0f;
constexpr float kPraiseAfter = 2.0f;
constexpr float kFailAfter = 3.0f;

}  // namespace

void CCMergeStoneDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.member("stonePos1", _slots[0]);
    layout.member("stonePos2", _slots[1]);
    layout.member("stonePos3", _slots[2]);
    layout.member("btnMerge", _btnMerge);
    layout.member("labelFailRate", _labelFailRate);
    layout.member("labelResult", _labelResult);
    layout.member("spritePlate", _spritePlate);
    layout.button("OnBtnInfo", &CCMergeStoneDlg::OnBtnInfo);
    layout.button("OnBtnMerge", &CCMergeStoneDlg::OnBtnMerge);
    layout.button("OnBtnPlateStone", &CCMergeStoneDlg::OnBtnPlateStone);
    CCDialog::describe(layout);
}

void CCMergeStoneDlg::onEnter() {
    CCDialog::onEnter();
    registerMessageHandler(Model::Data::NOTIFY_MAGICSTONE_MERGE_COMPLETED, &CCMergeStoneDlg::onMergeCompleted);
    // Stones on the plate were counted against the old pack, so a change empties the plate rather
    // than relying on those counts.
    registerMessageHandler(Model::Data::NOTIFY_MAGICSTONE_CHANGED, [this](auto&) { clear(); });
    if (background())
        background()->runAction(sequence(delay(0.2f), call([this] { drawDlg(); })));
}

void CCMergeStoneDlg::drawDlg() {
    if (!background())
        return;
    // A change of the pack before the first drawing has drawn the grid already.
    background()->removeChildByTag(kStoneGridTag);
    drawStoneGrid(background(), _itemsNode, kGrid, [this](engine::MenuItem* item) { OnClickTableViewItem(item); });
    setGems(0);
}

void CCMergeStoneDlg::setGems(int gems) {
    setButtonText(_btnMerge, kPriceTag, std::to_string(gems));
    // A price of 0 stands for a plate with nothing to merge and greys the button.
    Utilities::GrayBtn(_btnMerge, gems < 1, 1);
}

void CCMergeStoneDlg::clearMerged() {
    if (_spritePlate)
        _spritePlate->removeChildByTag(kMergedTag);
}

void CCMergeStoneDlg::clear() {
    for (engine::MenuItem* slot : _slots)
        if (slot)
            slot->removeChildByTag(kStoneTag);
    setText(_labelResult, "");
    setText(_labelFailRate, "");
    _plateColour.clear();
    _plateLevel = -1;
    drawDlg();
}

int CCMergeStoneDlg::getPlateStoneCount(const std::string& colour, int level) const {
    // Another kind than that on the plate has none laid: with two red stones of level 3 there, red
    // at 3 gives 2 and red at 4 gives 0.
    if (colour != _plateColour || level != _plateLevel)
        return 0;
    return static_cast<int>(std::ranges::count_if(
        _slots, [](const engine::MenuItem* slot) { return slot && slot->getChildByTag<engine::Node>(kStoneTag); }));
}

int CCMergeStoneDlg::pushStone(const std::string& colour, int level) {
    if (!_plateColour.empty() && (colour != _plateColour || level != _plateLevel))
        return 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        engine::MenuItem* slot = _slots[i];
        if (!slot || slot->getChildByTag<engine::Node>(kStoneTag))
            continue;
        Ref<Graphics::Sprite> icon = Utilities::getMagicStoneIcon(colour, level);
        if (icon) {
            icon->setPosition(middleOf(slot));
            slot->addChild(icon, 0, kStoneTag);
            stoneBlink(icon.get());
        }
        // An empty plate fills from the first slot, so its stone names the kind. Refilling that
        // slot while others are taken writes the same values, as another kind was refused above.
        if (i == 0) {
            _plateColour = colour;
            _plateLevel = level;
        }
        // Counted from 1, so that 0 is free to mean a refusal.
        return static_cast<int>(i) + 1;
    }
    return 0;
}

engine::MenuItem* CCMergeStoneDlg::findStoneBtn(const std::string& colour, int level) const {
    return findStoneCell(background(), kGrid, colour, level);
}

// Lays a lit copy, 1.3 times the size, over the sprite for a tenth of a second; the copy removes
// itself and the sprite's own look is left unchanged.
void CCMergeStoneDlg::stoneBlink(engine::Sprite* sprite) {
    const Ref<Graphics::Sprite> light = Utilities::dupSprite(sprite);
    if (!light)
        return;
    Utilities::graylightWithCCSprite(light.get(), true);
    light->setPosition(middleOf(sprite));
    light->setScale(kBlinkScale);
    sprite->addChild(light);
    light->runAction(sequence(delay(kBlinkSeconds), removeSelf()));
}

void CCMergeStoneDlg::playMergeAct() {
    if (!_spritePlate)
        return;
    // Loaded at the first merge and kept for the later ones; after a failed load the next merge
    // tries again.
    if (!_mergeEffect) {
        _mergeEffect =
            Core::ResourceManager::sharedInstance()->loadEntityWithModelName("game.magicStone", Core::ownedBy(this));
        if (!_mergeEffect)
            return;
        _mergeEffect->changeSkin("magicStone");
        _mergeEffect->setPosition(middleOf(_spritePlate));
        _mergeEffect->setScale(kEffectScale);
        _spritePlate->addChild(_mergeEffect);
    }
    _mergeEffect->runAnimation("magicStone");
}

void CCMergeStoneDlg::OnClickTableViewItem(engine::MenuItem* item) {
    if (_merging)
        return;
    clearMerged();
    const std::string& colour = stoneColourOf(item);
    if (colour.empty())
        return;
    const int level = item->getUserData();
    if (level < 0 || level > kHighestMergedLevel)
        return;
    // The configuration one level up gives both the price and the effect of the merged stone;
    // without it the stone has nothing to merge into.
    const auto& next = Model::GameModel::sharedInstance()->magicStoneConfigOfName(colour, level + 1);
    if (!next)
        return;
    const int spare = spareStoneCount(colour, level);
    // Laid stones are still spare to the model, so they are taken off here: with 5 spare and 2
    // laid, 3 are left, and the cell shows 2 after this one.
    const int placed = getPlateStoneCount(colour, level);
    if (spare - placed <= 0)
        return;
    if (!pushStone(colour, level)) {
        promptRefusal("TID_KRO_MERGESTONE_NOFULL");
        return;
    }
    setStoneCellCount(item, spare - placed - 1);

    // Levels start at 0 and the result is one higher: a stone of level 3, shown as Lvl:4, merges
    // into one shown as level 5, hence the 2.
    std::string levelText = filledText("TID_LEVEL_NUM", {{"<number>", std::to_string(level + 2)}});
    const StoneTexts texts = stoneTexts(colour, next->effectValue);
    setText(_labelResult, levelText + texts.colour + " " + texts.effect);
    setGems(next->mergeCost);
}

void CCMergeStoneDlg::OnBtnPlateStone(engine::MenuItem* slot) {
    if (_merging || !slot)
        return;
    clearMerged();
    if (!slot->getChildByTag<engine::Node>(kStoneTag))
        return;
    slot->removeChildByTag(kStoneTag);
    // Counted after the removal and before the kind is reset below, since the count and the cell
    // lookup both need the kind: 5 spare with 2 still laid shows 3.
    const int placed = getPlateStoneCount(_plateColour, _plateLevel);
    if (engine::MenuItem* cell = findStoneBtn(_plateColour, _plateLevel)) {
        setStoneCellCount(cell, spareStoneCount(_plateColour, _plateLevel) - placed);
        stoneBlink(cell->getChildByTag<engine::Sprite>(kStoneTag));
    }
    if (placed == 0) {
        _plateColour.clear();
        _plateLevel = -1;
        setText(_labelResult, "");
        setText(_labelFailRate, "");
        setGems(0);
    }
}

void CCMergeStoneDlg::OnBtnMerge() {
    if (_merging)
        return;
    clearMerged();
    if (getPlateStoneCount(_plateColour, _plateLevel) < 3) {
        promptRefusal("TID_KRO_MERGESTONE_NOFULL");
        return;
    }
    // A refusal leaves the stones laid and the dialog open to taps.
    if (!Model::GameModel::sharedInstance()->MagicStone_Merge(Model::MagicStoneTypeToInt(_plateColour), _plateLevel))
        return;
    _merging = true;
    playMergeAct();
}

void CCMergeStoneDlg::OnBtnInfo() {
    if (_merging)
        return;
    openDialog(kMagicStoneInfoDialog, {}, [](int, const Core::Parameters&) {});
    closeDialog(nullptr);
}

void CCMergeStoneDlg::onMergeCompleted(const Core::Message& message) {
    // Released before the early returns, so a failed merge does not leave the dialog locked.
    _merging = false;
    if (!_spritePlate)
        return;
    if (!message.get(Model::Data::PARAMETER_RESULT_BOOL)) {
        // Both outcomes are told after 3 seconds: a failure waits 3, a success 1 before the stone
        // appears and 2 more before the notice.
        _spritePlate->runAction(sequence(delay(kFailAfter), call([] { promptRefusal("TID_KRO_MERGESTONE_FAIL"); })));
        return;
    }
    clearMerged();
    const std::string& colour = Model::MagicStoneTypeToString(message.get(Model::Data::PARAMETER_MAGICSTONE_ID));
    const int level = message.get(Model::Data::PARAMETER_MAGICSTONE_LEVEL);
    engine::Sprite* plate = _spritePlate;
    // The lambda runs a second later, when the message may be gone, so it holds its own copies of
    // the colour and level.
    const auto showMerged = call([this, plate, colour, level] {
        Ref<Graphics::Sprite> merged = Utilities::getMagicStoneIcon(colour, level);
        if (!merged)
            return;
        merged->setPosition(middleOf(plate));
        plate->addChild(merged, 0, kMergedTag);
        stoneBlink(merged.get());
    });
    plate->runAction(sequence(delay(kShowMergedAfter), showMerged, delay(kPraiseAfter),
                              call([] { promptNews("TID_KRO_MERGESTONE_OK"); })));
}

}  // namespace kro::Game::UI
