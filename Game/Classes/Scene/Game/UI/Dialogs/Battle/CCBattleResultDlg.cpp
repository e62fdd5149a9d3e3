/*
 * Shows how the local user's last recorded battle ended and offers the ways out. On entry it reads
 * the battle record, sets title, stars, music and counters, and then has the troop row and the
 * awards drawn, each of which fetches the record again. Leaving sends one message to the scene
 * instead of closing the dialog by itself. Sharing goes out through CSysUtil, and its result comes
 * back to OnShareCompleted, which grants the gems.
 */
#include "Scene/Game/UI/Dialogs/Battle/CCBattleResultDlg.h"

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

using Around::Jni::CSysUtil;
using engine::Node;
using Model::Data::DataAward;

namespace {

const Utilities::Creatable<CCBattleResultDlg> kCreatable{"CCBattleResultDlg"};

constexpr float kLightTurnSeconds = 3.0f;
constexpr engine::Color3 kDefeatColor{231, 88, 46};
constexpr int kShareLabelTag = 300;
constexpr int kShareSucceeded = 200;
constexpr float kSwellScale = 1.3f;
constexpr float kSettleSeconds = 0.5f;

constexpr int kSlots = 15;
constexpr engine::Size kSlotSize{74, 98};
constexpr float kSlotPitch = 84;
// Fits the other row values: 14 pitches of 84 plus one slot of 74 make 1250. Change the slot
// count, width or pitch and this must follow, or the row is no longer centred.
constexpr float kRowWidth = 1250;
constexpr float kRowY = 174;
constexpr engine::Rect kSlotInsets{{19, 24}, {2, 2}};
constexpr std::uint8_t kSlotOpacity = 50;
constexpr engine::Color3 kUsedColor{255, 122, 122};
constexpr float kUsedScale = 1.3f;
constexpr const char* kFont = "font/font_0.fnt";
constexpr float kAwardLabelWidth = 120;

// Borrowed from the user's battle data and possibly null. Callers test it and use it just within
// their own call, so nobody here holds it across a callback.
Model::BattleData* record() {
    return Model::GameModel::sharedInstance()->localUser()->battleData().get();
}

engine::Ref<engine::BitmapLabel> figure(const std::string& text, engine::Point position, engine::Point anchor) {
    auto label = engine::BitmapLabel::create(text, kFont);
    if (label) {
        label->setAnchorPoint(anchor);
        label->setPosition(position);
    }
    return label;
}

}  // namespace

void CCBattleResultDlg::describe(Core::LayoutBindings& layout) {
    layout.member("bglight", _light);
    layout.member("star_mid", _middleStar);
    layout.member("star_left", _leftStar);
    layout.member("star_right", _rightStar);
    layout.member("damagepercent", _destructionLabel);
    layout.member("wintxt", _title);
    layout.member("goldvalue", _goldLabel);
    layout.member("goldicon", _goldIcon);
    layout.member("elixirvalue", _elixirLabel);
    layout.member("elixiricon", _elixirIcon);
    layout.member("trophyvalue", _trophyLabel);
    layout.member("nodeWinReward", _awardNode);
    layout.member("btnShare", _shareButton);
    layout.button("OnBtnBack", [this](engine::Object* sender) { closeDialog(sender, {}); });
    layout.button("OnBtnShare", [this](engine::Object* sender) { shareResult(sender, {}); });
    CCDialog::describe(layout);
}

void CCBattleResultDlg::onEnter() {
    CCDialog::onEnter();
    if (GameScene* scene = GameScene::currentScene())
        scene->clearPrompt();
    const Model::BattleData* battle = record();
    // Without a record the dialog stays as the layout made it: no light, no counters, no music.
    if (!battle)
        return;

    // A full turn in 3 seconds, repeated, gives an even 120 degrees a second with no visible seam.
    if (_light)
        _light->runAction(engine::repeatForever(engine::rotateBy(kLightTurnSeconds, 360)));
    // Ordered from left to right, as the stars are lit in that order: a result of 2 lights the
    // left and the middle one.
    const std::array stars{_leftStar, _middleStar, _rightStar};
    const StarRow row{{stars[0], stars[1], stars[2]}, nullptr};
    // All three are darkened first, so the victory branch has just the won ones to light again.
    row.darken();

    auto* music = EffectsSystem::CMusicManager::sharedInstance();
    // Stars alone decide between defeat and victory. A battle with 40% destroyed and no star is a
    // defeat, and a defeat cannot be shared.
    if (battle->result_stars() < 1) {
        setText(_title, Utilities::getStringByTID("TID_DEFEAT"));
        if (_title)
            _title->setColor(kDefeatColor);
        music->playMusic("battle_lost_02", false);
        if (_shareButton)
            _shareButton->setVisible(false);
    } else {
        // The cap of 3 keeps the index within the array, whatever the record holds.
        for (int i = 0; i < std::min(battle->result_stars(), 3); ++i) {
            if (stars[i]) {
                stars[i]->setColor(engine::kWhite);
                stars[i]->setOpacity(255);
            }
        }
        setText(_title, Utilities::getStringByTID("TID_VICTORY"));
        music->playMusic("winwinwin", false);
        // The share button stays for this one language, with the gems to be earned as its caption;
        // otherwise it is hidden. The test of s_inst comes first because the caption reads from it
        // too.
        const bool sharing = AppGlobal::s_inst && AppGlobal::s_inst->getLanguage() == "CN";
        if (sharing)
            setButtonText(_shareButton, kShareLabelTag, "+" + std::to_string(AppGlobal::s_inst->shareGems));
        else if (_shareButton)
            _shareButton->setVisible(false);
    }

    setText(_destructionLabel, std::to_string(battle->result_destroyed()) + "%");
    countLabel(_goldLabel, 0, battle->result_gold());
    countLabel(_elixirLabel, 0, battle->result_elixir());
    countLabel(_trophyLabel, 0, battle->result_trophies());
    DrawCharacter();
    drawWinReward();

    // The scale is read before the swell so that the panel settles at the value it had. From 0.8
    // it jumps to 1.04 and shrinks back to 0.8 within half a second.
    if (Node* panel = background()) {
        const float x = panel->getScaleX();
        const float y = panel->getScaleY();
        panel->setScaleX(x * kSwellScale);
        panel->setScaleY(y * kSwellScale);
        panel->runAction(engine::scaleTo(kSettleSeconds, x, y));
    }
}

void CCBattleResultDlg::DrawCharacter() {
    Node* panel = background();
    const Model::BattleData* battle = record();
    if (!panel || !battle)
        return;
    const auto& used = battle->result_characters();
    // Centres the row: a panel 1400 wide gives a left edge of 75. On a panel narrower than the row
    // the value is negative and the row sticks out equally on both sides.
    const float left = (panel->getContentSize().width - kRowWidth) / 2;
    // Runs over the slots and not over the troops, so empty places get a frame too, and kinds of
    // troops past the fifteenth are not drawn.
    for (int i = 0; i < kSlots; ++i) {
        const engine::Point at{left + kSlotPitch * static_cast<float>(i), kRowY};
        if (auto slot = engine::NineSliceSprite::createWithSpriteFrameName("ui/ui_3/ui_1990_1", kSlotInsets)) {
            slot->setContentSize(kSlotSize);
            slot->setAnchorPoint({});
            slot->setPosition(at);
            slot->setOpacity(kSlotOpacity);
            panel->addChild(slot);
        }
        if (i >= static_cast<int>(used.size()))
            continue;
        const auto& kind = used[i];
        const auto icon = Utilities::getCharatersIconByName(kind.type());
        if (!icon)
            continue;
        icon->setAnchorPoint({});
        scaleToWidth(icon, kSlotSize.width);
        icon->setPosition(at);
        panel->addChild(icon);
        // The count becomes a child of the icon, so its place is given in the icon's own
        // coordinates: an icon 100 high puts it at y 115, just above the top edge.
        const engine::Size size = icon->getContentSize();
        if (auto count = figure("x" + std::to_string(kind.ids_size()), {5, size.height * 1.15f}, {0, 0.5f})) {
            count->setScale(kUsedScale);
            count->setColor(kUsedColor);
            icon->addChild(count);
        }
        addRankMarks(icon, kind.type(), kind.level(), {20, 20}, 22, 1);
    }
}

void CCBattleResultDlg::drawWinReward() {
    const Model::BattleData* battle = record();
    if (!_awardNode || !battle)
        return;
    const engine::Size size = _awardNode->getContentSize();
    // Turns shares of the award node into a point: in a node of 200 by 100, (0.65, 0.55) becomes
    // (130, 55).
    const auto at = [size](float x, float y) { return engine::Point{size.width * x, size.height * y}; };
    for (const DataAward& award : battle->awards) {
        const std::string amount = "+" + std::to_string(award.amount);
        if (award.type == DataAward::kMagicStone) {
            if (auto icon = Utilities::getMagicStoneIcon(Model::MagicStoneTypeToString(award.id), award.level)) {
                icon->setPosition(at(0.65f, 0.55f));
                _awardNode->addChild(icon);
            }
            _awardNode->addChild(figure(amount, at(0.4f, 0.55f), {0, 0.5f}));
        } else if (award.type == DataAward::kResource) {
            const Model::ResourceType type = award.GetResourceType();
            // Awards of other resources are passed over without a picture or a figure.
            if (type != Model::ResourceType::Gold && type != Model::ResourceType::Elixir)
                continue;
            const bool gold = type == Model::ResourceType::Gold;
            // The height depends on the resource and not on the place in the list, so gold stands
            // above elixir in whatever order they come.
            const float y = gold ? 0.55f : 0.35f;
            if (auto icon =
                    Graphics::Sprite::createWithSpriteFrameName(gold ? "ui/ui_3/ui_1974_0" : "ui/ui_3/ui_1985_0")) {
                icon->setPosition(at(0.7f, y));
                icon->setScale(0.7f);
                _awardNode->addChild(icon);
            }
            Node* label = _awardNode->addChild(figure(amount, at(0.2f, y), {0, 0.5f}));
            Utilities::ScaleLabel(label, kAwardLabelWidth);
        }
    }
    // With no awards the node is left as it is, without the entrance below.
    if (battle->awards.empty())
        return;
    // Hidden and enlarged before the action starts, so the large size is first seen at the show
    // step. After 0.5 seconds it appears at 1.5, shrinks to 0.8 in 0.2 seconds and settles at 1.0
    // after another 0.1.
    _awardNode->setVisible(false);
    _awardNode->setScale(1.5f);
    _awardNode->runAction(engine::sequence(engine::delay(0.5f), engine::show(), engine::scaleTo(0.2f, 0.8f),
                                           engine::scaleTo(0.1f, 1.0f)));
}

// Takes the place of the base class's closing and does not call it. The exchange lets the first
// call through and stops later ones, so repeated presses click but send the message home once.
void CCBattleResultDlg::closeDialog(engine::Object* /*sender*/, const Core::Parameters& /*result*/) {
    playClick();
    // The way home replaces the whole screen, this dialog with it.
    if (std::exchange(_leaving, true))
        return;
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_UI_BATTLE_BACKTOSELF);
}

void CCBattleResultDlg::shareResult(engine::Object* /*sender*/, const Core::Parameters& /*result*/) {
    playClick();
    const Model::BattleData* battle = record();
    if (!battle || !AppGlobal::s_inst)
        return;
    const AppGlobal& app = *AppGlobal::s_inst;
    // The invitation gets a line of its own when there is one; otherwise the text begins with the
    // loot.
    std::string text = app.shareInvite.empty() ? std::string() : app.shareInvite + "\n";
    text += "我刚刚抢夺了" + std::to_string(battle->result_gold()) + "金" + std::to_string(battle->result_elixir()) +
            "水，欢迎围观我！";
    // The handler is set before the share is started, so that a result finds it in place. It holds
    // the dialog weakly: if the player has left by then, the result is dropped and no gems are
    // granted.
    CSysUtil::SetOnShare([self = engine::WeakRef<CCBattleResultDlg>(this)](int result) {
        if (const auto alive = self.lock())
            alive->OnShareCompleted(result);
    });
    CSysUtil::UMeng_Share(0, app.shareTitle, text, app.shareUrl, app.shareIcon);
}

void CCBattleResultDlg::OnShareCompleted(int result) {
    engine::log::info("OnShareCompleted:", result);
    // Any other code leaves the button visible, so the player can try again.
    if (result != kShareSucceeded || !AppGlobal::s_inst)
        return;
    // Hidden before the gems are added, so a successful share is not offered again in this dialog.
    if (_shareButton)
        _shareButton->setVisible(false);
    if (const int gems = AppGlobal::s_inst->shareGems; gems > 0)
        Model::GameModel::sharedInstance()->localUser()->changeResource(Model::ResourceType::Gems, gems);
    AppGlobal::s_inst->ShareResult(false);
}

}  // namespace kro::Game::UI
