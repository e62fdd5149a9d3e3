/*
 * Supplies what is particular to spells in the shared training dialog: the table of spells, their
 * config values, the way room is counted, and a list of the spells already brewed. Ready spells
 * and those in the queue share one capacity, so freeRoom() and drawTitle() add up the same two
 * figures. The storage list is rebuilt whole on each draw, with _itemsNode as a temporary holder
 * for its places. Cancelling goes through a confirmation whose answer arrives later, in a
 * callback.
 */
#include "Scene/Game/UI/Dialogs/Army/CCSpellForgeDlg.h"

#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Label.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/SpellsConfigElement.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using engine::Point;
using Model::CharacterType;
using Model::GameModel;
using namespace army;

namespace {

const Utilities::Creatable<CCSpellForgeDlg> kCreatable{"CCSpellForgeDlg"};

// The table has static lifetime, so it outlasts any dialog constructed from it.
constexpr CCTrainingDlg::Unit kSpells[] = {
    {"Freeze", CharacterType::Freeze, "btnFreeze", "btnFreeze_c"},
    {"Haste", CharacterType::Haste, "btnHaste", "btnHaste_c"},
    {"HealingWave", CharacterType::HealingWave, "btnHealingWave", "btnHealingWave_c"},
    {"Jump", CharacterType::Jump, "btnJump", "btnJump_c"},
    {"LighningStorm", CharacterType::LighningStorm, "btnLighningStorm", "btnLighningStorm_c"},
};

/// The spells whose information can be shown.
constexpr std::string_view kDescribedSpells[] = {"LighningStorm", "HealingWave", "Haste"};

// These tags let a redraw find the caption again and remove the previous list.
constexpr int kCaptionTag = 3003;
constexpr int kListTag = 3002;
constexpr int kPlaces = 8;
constexpr engine::Size kPlaceSize{160, 200};
constexpr const char* kFullPlace = "ui/ui_3/033";
constexpr const char* kEmptyPlace = "ui/ui_3/029";
constexpr const char* kStarFrame = "ui/ui_3/025";
constexpr float kStarStep = 20;
constexpr engine::Color3 kCaptionColor{52, 52, 52};

/// Where the first queue place is; the layout gives it once for the whole run.
Point s_queueOrigin;

// Can return null for a name without a config; the methods below turn that into 0.
const Model::SpellsConfigElement* spellConfig(const std::string& name) {
    return GameModel::sharedInstance()->spellsConfigOfName(name).get();
}

/// A place of the storage, and the spells in it.
engine::Ref<Node> makePlace(const Model::Data::CharacterInfo* spells) {
    // A null argument gives an empty place with only its backing. If a picture is missing, the
    // place is returned with what it has so far, so the list keeps its spacing.
    auto place = engine::make<Node>();
    place->setContentSize(kPlaceSize);
    place->setIgnoreAnchorPointForPosition(false);
    place->setAnchorPoint({});
    const auto backing = Graphics::Sprite::createWithSpriteFrameName(spells ? kFullPlace : kEmptyPlace);
    if (!backing)
        return place;
    // Leaves a margin by taking 0.2 off the scale that would fill the place: a backing 200 wide
    // gets 160 / 200 - 0.2 = 0.6 and is drawn 120 wide.
    const float scale = kPlaceSize.width / backing->getContentSize().width - 0.2f;
    backing->setAnchorPoint({0.5f, 1});
    backing->setPosition({kPlaceSize.width / 2, kPlaceSize.height});
    backing->setScale(scale);
    place->addChild(backing);
    if (!spells)
        return place;

    const auto icon = Utilities::getCharatersIconByName(spells->type());
    if (!icon)
        return place;
    icon->setAnchorPoint({0.5f, 1});
    icon->setPosition({kPlaceSize.width / 2, kPlaceSize.height - 5});
    // Gives the icon the same drawn width as the backing. With that backing at 120, an icon 100
    // wide is scaled by 1.2.
    icon->setScale(scale * backing->getContentSize().width / icon->getContentSize().width);
    place->addChild(icon);
    const auto count = engine::BitmapLabel::create("x" + std::to_string(spells->ids_size()), "font/font_0.fnt");
    if (count) {
        count->setAnchorPoint({0, 1});
        // The count is a child of the icon, so this is measured from the icon's corner and scales
        // with it; the negative y puts the text just below the icon.
        count->setPosition({10, -5});
        count->setColor(engine::kWhite);
        count->setScale(0.8f);
        icon->addChild(count);
    }
    const int level = army::player().characterLevel(spells->type());
    // Levels count from 0, so the bound is inclusive: level 0 gives one star, and level 2 gives
    // three, at x = 5, 25 and 45.
    for (int star = 0; star <= level; ++star) {
        if (const auto sprite = Graphics::Sprite::createWithSpriteFrameName(kStarFrame)) {
            sprite->setAnchorPoint({});
            sprite->setPosition({5 + kStarStep * static_cast<float>(star), 5});
            icon->addChild(sprite);
        }
    }
    return place;
}

}  // namespace

CCSpellForgeDlg::CCSpellForgeDlg() : CCTrainingDlg(kSpells) {}

void CCSpellForgeDlg::describe(Core::LayoutBindings& layout) {
    layout.button("OnBtnCancel", &CCSpellForgeDlg::OnBtnCancelTraining);
    layout.button("OnBtnInfo", &CCSpellForgeDlg::OnBtnInfo);
    CCTrainingDlg::describe(layout);
}

// An unknown spell counts as 0 here, as it does in trainingTime() and unlockLevel().
int CCSpellForgeDlg::housingSpace(const std::string& name) const {
    const auto* config = spellConfig(name);
    return config ? config->housingSpace() : 0;
}

int CCSpellForgeDlg::trainingTime(const std::string& name) const {
    const auto* config = spellConfig(name);
    return config ? config->trainingTime() : 0;
}

int CCSpellForgeDlg::unlockLevel(const std::string& name) const {
    const auto* config = spellConfig(name);
    return config ? config->spellForgeLevel() : 0;
}

const Model::ObjectConfigElement* CCSpellForgeDlg::unitConfig(const std::string& name) const {
    return spellConfig(name);
}

// The position is read from the first button once and then shared by all later dialogs, even if
// that button has been moved since. A zero point means it has not been read yet, so a missing
// button leaves the next call to try again.
Point CCSpellForgeDlg::queueOrigin() const {
    const MenuItem* first = _buttons.at("LighningStorm").queueButton;
    if (s_queueOrigin == Point{} && first)
        s_queueOrigin = first->getPosition();
    return s_queueOrigin;
}

// Spells in the queue already hold their room: with a capacity of 10, 4 ready and 3 in training, 3
// remain. The result is not clamped at 0.
int CCSpellForgeDlg::freeRoom() const {
    return _capacity - player().unitOfSpells() - player().unitTraining(_buildingId);
}

void CCSpellForgeDlg::drawTitle() {
    const int used = player().unitOfSpells() + player().unitTraining(_buildingId);
    setText(_labelUnit, std::to_string(used) + "/" + std::to_string(_capacity));
}

void CCSpellForgeDlg::drawCharTable() {
    drawUserSpells();
}

// Fills _itemsNode with one place for each kind of spell, pads the rest with empty ones, and hands
// them to placeList(). Kinds beyond the eighth are not drawn.
void CCSpellForgeDlg::drawUserSpells() {
    if (!_itemsNode)
        return;
    _itemsNode->removeAllChildren();
    Node* panel = background();
    if (panel) {
        auto* caption = panel->getChildByTag<engine::Label>(kCaptionTag);
        // The caption is created on the first draw and afterwards only gets new text.
        if (!caption) {
            const auto label = engine::Label::create("", "Helvetica", 30);
            label->setColor(kCaptionColor);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition({0.07f * panel->getContentSize().width, 0.37f * panel->getContentSize().height});
            caption = panel->addChild(label, 0, kCaptionTag);
        }
        // It counts the kinds, not the spells.
        caption->setString(Utilities::getStringByTID("TID_SPELLS_INSIDE") + std::to_string(player().spells().size()) +
                           "/" + std::to_string(_capacity));
    }

    _itemsNode->setVisible(true);
    const Model::PlayerData::Units& spells = player().spells();
    for (int i = 0; i < kPlaces; ++i)
        _itemsNode->addChild(makePlace(static_cast<std::size_t>(i) < spells.size() ? &spells[i] : nullptr));
    placeList();
}

// Expects _itemsNode to be set, which drawUserSpells() has checked. The old list is removed first
// so that lists do not pile up on the panel, and _itemsNode is left empty for the next draw.
void CCSpellForgeDlg::placeList() {
    if (Node* panel = background()) {
        panel->removeChildByTag(kListTag);
        listOver(_itemsNode, panel, /*takesTouches=*/false, kListTag);
    }
    _itemsNode->removeAllChildren();
}

// A finished spell leaves the queue and joins the storage, so both are drawn again.
void CCSpellForgeDlg::onTrainingCompleted(const Core::Message&) {
    drawTrainingArea();
    drawUserSpells();
}

void CCSpellForgeDlg::OnBtnCancelTraining(MenuItem* sender) {
    playClick();
    const auto* unit = sender && _entity ? unitOfButton(sender) : nullptr;
    if (!unit)
        return;
    // The callback may run after the dialog has been closed, so it holds a reference that keeps
    // the object alive. The name is copied for the same reason, instead of keeping the pointer to
    // the unit.
    const engine::Ref<CCSpellForgeDlg> self = this;
    openDialog(kConfirmDialog,
               {{PARAMETER_TITLE, Utilities::getStringByTID("TID_POPUP_HEADER_ABOUT_TO_CANCEL_SPELL")},
                // The refund follows the cancel multiplier, but the text always says half.
                {PARAMETER_HINTTXT, filledText("TID_POPUP_ABOUT_TO_CANCEL_SPELL", {{"<number>", "50"}})},
                {PARAMETER_USEGEMS_TYPE, 2}},
               [self, name = unit->first](int, const Core::Parameters& result) {
                   // Only a result of 1 confirms; any other answer leaves the queue as it is.
                   if (result.get(PARAMETER_DIALOG_RETURN) == 1)
                       self->changeQueue(name, -1);
               });
}

void CCSpellForgeDlg::OnBtnInfo(Node* sender) {
    playClick();
    // The sender sits inside the spell's button, so the name is looked up from its parent.
    const std::string& name = unitNameOf(sender ? sender->getParent() : nullptr);
    // Spells outside kDescribedSpells, such as Freeze and Jump, give the click sound and nothing
    // more.
    if (std::ranges::find(kDescribedSpells, name) == std::end(kDescribedSpells))
        return;
    openDialog(
        kSpellsInfoDialog,
        {{PARAMETER_CHARACTERINFO_NAME, name}, {PARAMETER_CHARACTERINFO_TYPE, 1}, {PARAMETER_ENTITYPTR, _entity}});
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
