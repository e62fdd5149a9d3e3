/*
 * Draws the campaign missions onto their map buttons and lets the player choose one and attack it.
 * The buttons live in a map keyed "NPC1" to "NPC45", and the same key fetches the mission from the
 * model. On entry each button is dressed, then the highest unlocked mission is selected and the
 * scroll offset for it worked out, which the owner of the map can read afterwards. Selecting
 * stores the key on the attack button, and a press of that button turns the key into a battle
 * message.
 */
#include "Scene/Game/UI/Dialogs/Battle/CCLocalMap.h"

#include <cmath>

#include "Engine/Actions/Actions.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

using engine::Node;

namespace {

const Utilities::Creatable<CCLocalMap> kCreatable{"CCLocalMap"};

// Both the layout names "btnNpc" and the mission keys "NPC" are numbered from 1 up to this value.
constexpr int kMissions = 45;
constexpr int kNameTag = 100;
constexpr engine::Color3 kNameColor{229, 229, 164};
constexpr float kNameScale = 0.7f;
constexpr float kChosenNameScale = 0.9f;
constexpr float kNameRise = 40;
constexpr float kStarredNameRise = 65;
constexpr float kImageRise = 10;
constexpr float kBoxLow = -70;
constexpr float kBoxHigh = 70;
constexpr float kBoxSeconds = 0.2f;
/// Where on the design screen the focused mission comes to rest.
constexpr float kFocusHeight = 686;
constexpr float kScreenHeight = 980;
constexpr const char* kOpenFrame = "ui/ui_3/danji/tongguo";
constexpr const char* kCurrentFrame = "ui/ui_3/danji/dangqian";
constexpr const char* kLockFrame = "ui/ui_3/danji/suo";
constexpr const char* kStarWon = "ui/ui_3/ui_671_0";
constexpr const char* kStarMissed = "ui/ui_3/ui_672_0";

const std::shared_ptr<Model::Data::Npcs>& missionOf(const std::string& key) {
    return Model::GameModel::sharedInstance()->GetNpcMission(key);
}

engine::Ref<Node> framed(const char* frame, engine::Point position) {
    auto sprite = Graphics::Sprite::createWithSpriteFrameName(frame);
    if (sprite)
        sprite->setPosition(position);
    return sprite;
}

// Looks the name up by its tag; a button that got no name is left alone.
void dressName(Node* button, engine::Color3 color, float scale) {
    if (Node* name = button ? button->getChildByTag(kNameTag) : nullptr) {
        name->setColor(color);
        name->setScale(scale);
    }
}

}  // namespace

void CCLocalMap::describe(Core::LayoutBindings& layout) {
    layout.member("dialogBG", _picture);
    layout.member("batchStatic", _batchStatic);
    layout.member("btnBattle", _battleButton);
    // The index operator creates the entry with a null button and hands the layout its slot.
    // std::map keeps such references valid while later entries are added; a container that moves
    // its values would not do here.
    for (int k = 1; k <= kMissions; ++k)
        layout.member("btnNpc" + std::to_string(k), _buttons["NPC" + std::to_string(k)]);
    layout.button("OnBtnNpc", &CCLocalMap::OnBtnNpc);
    layout.button("OnBtnBattle", &CCLocalMap::OnBtnBattle);
    View::describe(layout);
}

// Zero when the layout gave no picture, which the focus calculation then takes as a map of height
// 0.
engine::Size CCLocalMap::getMapSize() const {
    return _picture ? _picture->getContentSize() : engine::Size{};
}

void CCLocalMap::onEnter() {
    View::onEnter();
    // Makes sure that all the keys exist before they are walked and counted; buttons already bound
    // by the layout are kept.
    InitBtnMap();
    if (_battleButton)
        _battleButton->setVisible(false);
    for (const auto& [key, button] : _buttons)
        drawBtn(key);
    // Counts down by number because the map sorts its keys as text, with "NPC10" before "NPC2".
    // The first unlocked mission found is thus the one with the highest number. If none is
    // unlocked, nothing is selected and the focus stays at the origin.
    for (int i = static_cast<int>(_buttons.size()); i >= 1; --i) {
        const std::string key = "NPC" + std::to_string(i);
        if (isUnlock(missionOf(key))) {
            SelectedBtn(key);
            CalcFocusPoint(key);
            break;
        }
    }
}

void CCLocalMap::InitBtnMap() {
    for (int k = 1; k <= kMissions; ++k)
        _buttons.try_emplace("NPC" + std::to_string(k), nullptr);
}

// A mission is open if it depends on nothing, if at least one of the missions it names has a star,
// or if it has a star itself. With one dependency at 0 stars and another at 2 it is open; a null
// mission counts as locked.
bool CCLocalMap::isUnlock(const std::shared_ptr<Model::Data::Npcs>& mission) {
    if (!mission)
        return false;
    if (mission->mapdependencies().empty())
        return true;
    for (const std::string& dependency : mission->mapdependencies())
        if (const auto& before = missionOf(dependency); before && before->stars() > 0)
            return true;
    return mission->stars() > 0;
}

void CCLocalMap::drawBtn(const std::string& key) {
    const auto& mission = missionOf(key);
    const auto found = _buttons.find(key);
    engine::MenuItem* button = found != _buttons.end() ? found->second : nullptr;
    if (!mission || !button)
        return;
    const engine::Size size = button->getContentSize();
    const float middle = size.width / 2;
    const float height = size.height / 2;
    const int stars = mission->stars();

    const auto name = Graphics::CCLabelTTFStroke::create(Utilities::getStringByTID(mission->tid()), "Helvetica", 24, 2,
                                                         engine::kBlack, engine::HAlign::Center, engine::VAlign::Top);
    if (name) {
        name->setAnchorPoint({0.5f, 0.5f});
        // A starred mission lifts its name above the stars: on a button 80 high it stands at 105
        // instead of 80, while the middle star is at 90.
        name->setPosition({middle, height + (stars > 0 ? kStarredNameRise : kNameRise)});
        name->setColor(kNameColor);
        name->setScale(kNameScale);
        button->addChild(name, 0, kNameTag);
    }

    // A locked mission shows its name and the lock; it keeps the images from the layout and gets
    // no stars.
    if (!isUnlock(mission)) {
        button->addChild(framed(kLockFrame, {middle, height}));
        return;
    }
    const auto open = framed(kOpenFrame, {middle, height + kImageRise});
    const auto current = framed(kCurrentFrame, {middle, height + kImageRise});
    // The images are changed as a pair, so that a missing frame does not leave a new face beside
    // an old one.
    if (open && current) {
        button->setNormalImage(open);
        button->setSelectedImage(current);
    }
    if (stars < 1)
        return;
    // At least one star is certain here, so the first is a won one without a test. Two stars give
    // won, won, missed, with the middle one 10 higher.
    button->addChild(framed(kStarWon, {10, height + 40}));
    button->addChild(framed(stars >= 2 ? kStarWon : kStarMissed, {middle, height + 50}));
    button->addChild(framed(stars >= 3 ? kStarWon : kStarMissed, {size.width - 10, height + 40}));
}

void CCLocalMap::SelectedBtn(const std::string& key) {
    // The old choice is undone first, so a second tap on the same mission still ends with it
    // selected.
    if (_selectedButton) {
        _selectedButton->setSelected(false);
        dressName(_selectedButton, kNameColor, kNameScale);
    }
    const auto found = _buttons.find(key);
    engine::MenuItem* button = found != _buttons.end() ? found->second : nullptr;
    const auto& mission = missionOf(key);
    if (!button || !mission)
        return;
    button->setSelected(true);

    if (_battleButton) {
        const engine::Point at = button->getPosition();
        const float sx = _batchStatic ? _batchStatic->getScaleX() : 1;
        const float sy = _batchStatic ? _batchStatic->getScaleY() : 1;
        // The button's position is multiplied by the batch's scale. For a mission at (210, 300),
        // both scales 0.5 and an attack button 100 high, this gives (100, 120), a little below the
        // mission.
        _battleButton->setPosition({(at.x - 10) * sx, (at.y - 0.6f * _battleButton->getContentSize().height) * sy});
        // A locked mission can be selected and shows its loot, but gets no attack button.
        _battleButton->setVisible(isUnlock(mission));
        // OnBtnBattle reads the key back from here, so it must change with each selection.
        _battleButton->setUserObject(engine::make<TextObject>(key));
    }
    if (_rewardBox) {
        // A slide still running would pull the box along with the new one, so it is stopped before
        // the box drops to -70 and rises again to 70.
        _rewardBox->stopAllActions();
        _rewardBox->setPosition({_rewardBox->getPosition().x, kBoxLow});
        _rewardBox->runAction(engine::moveTo(kBoxSeconds, {_rewardBox->getPosition().x, kBoxHigh}));
    }
    setText(_goldLabel, Utilities::strSpaceNum(mission->gold()));
    setText(_elixirLabel, Utilities::strSpaceNum(mission->elixir()));
    dressName(button, engine::kWhite, kChosenNameScale);
    _selectedButton = button;
}

// Finds the scroll offset that brings the mission to the focus height without showing past the
// map's ends. With a scale of 1 and a map 2980 high the range is -2000 to 0: a button at 2000
// gives -1314, one at 100 would give 586 and becomes 0, one at 2900 would give -2214 and becomes
// -2000.
void CCLocalMap::CalcFocusPoint(const std::string& key) {
    const auto found = _buttons.find(key);
    if (found == _buttons.end() || !found->second)
        return;
    const float sy = _batchStatic ? _batchStatic->getScaleY() : 1;
    float y = kFocusHeight - found->second->getPosition().y * sy;
    const float lowest = std::trunc(kScreenHeight - getMapSize().height);
    // The lower bound is applied last and wins when the map is shorter than the screen: at a
    // height of 900 the result is 80.
    y = std::max(std::min(y, 0.f), lowest);
    _focus = {0, y};
}

void CCLocalMap::OnBtnNpc(engine::Object* sender) {
    playClick();
    if (!sender)
        return;
    // All mission buttons share this handler, so the key is found by comparing pointers.
    for (const auto& [key, button] : _buttons) {
        if (button && button == sender) {
            SelectedBtn(key);
            return;
        }
    }
}

void CCLocalMap::OnBtnBattle(engine::Object* sender) {
    playClick();
    const auto* node = dynamic_cast<Node*>(sender);
    const std::string key = textOf(node);
    if (key.empty())
        return;
    const auto& mission = missionOf(key);
    // Tested again at the press and not taken from the button's visibility, since the key was
    // stored when the mission was selected.
    if (!mission || !isUnlock(mission))
        return;
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY,
                           {{Model::Data::PARAMETER_BATTLE_ID, static_cast<int>(mission->mission_id())}});
}

}  // namespace kro::Game::UI
