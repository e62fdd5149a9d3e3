/*
 * Draws the loading screen, splits its bar into stages and replaces the scene once the bar is
 * full. onEnter calls the subclass's DrawLogo, which leads to DrawLoading and on to the subclass's
 * startLoading. The subclass cuts its work out of barProgress with stage and ends in loadVillage,
 * which keeps the new game scene in _gameScene. The full bar calls finish, and goGameScene hands
 * that scene to the director a frame later. The loading atlas lives as long as the layer: init
 * loads it and the destructor removes it.
 */
#include "LoadingSceneBase.h"

#include <algorithm>

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Around/ProgressBar.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Engine/Graphics/TextureCache.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game {
namespace {

using engine::Clock;
using engine::make;
using engine::Ref;
using engine::Size;
using Utilities::getStringByTID;

constexpr const char* kFont = "Helvetica";
constexpr Size kScreen{1650, 980};
// The whole picture moves up by this much for each step of the device type: type 0 stays at the
// bottom, type 2 is lifted by 100.
constexpr float kLiftPerDeviceType = 50;
constexpr int kHintCount = 5;
// Parts added up as floats may end just below 1, so a stage counts as complete from 0.9999.
constexpr float kStageTolerance = 0.0001f;

// The background at 200 covers the splash pictures, which stay in the container at 100. The
// caption's order counts within the bar's frame and not within the container.
enum ZOrder { kCaptionZ = 11, kBackgroundZ = 200, kHintZ = 300, kBarZ = 400 };
enum Tag { kBackgroundTag = 1000, kHintTag = 1010, kBarTag = 1020 };

std::string logoFrame() {
    std::string suffix = AppGlobal::s_inst->getLanguage();
    std::string special;
    // The special logo needs all three: the language CN, the metadata entry and a value in it.
    // Otherwise the language code in lower case picks the frame, so "EN" gives "loading/logo_en".
    if (suffix == "CN" && Around::Jni::CSysUtil::GetApplicationMetaData("SPECIAL_ICON", special) && !special.empty())
        return "loading/logo_" + special;
    // The letter is taken as unsigned because tolower is undefined for a negative char.
    std::ranges::transform(suffix, suffix.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return "loading/logo_" + suffix;
}

}  // namespace

LoadingSceneBase::LoadingSceneBase() : _container(make<Node>()), _progressBar(make<ProgressBar>()) {
    // Connected here and not in drawBar, so a full bar leads on to the game even if its pictures
    // are missing.
    _progressBar->setProgressFinishedEventHandler([this] { finish(); });
}

LoadingSceneBase::~LoadingSceneBase() {
    engine::TextureCache::shared().remove(kAtlas);
}

Ref<engine::Scene> LoadingSceneBase::sceneAround(Node* layer) {
    auto scene = make<engine::Scene>();
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

bool LoadingSceneBase::init() {
    setKeypadEnabled(true);
    // The frames of this atlas are looked up from onEnter on, so it has to be loaded before that.
    Core::ResourceManager::sharedInstance()->loadTexture(kAtlas);
    return true;
}

void LoadingSceneBase::onEnter() {
    Layer::onEnter();
    _container->setContentSize(kScreen);
    addChild(_container);
    UI::UILayer::scaleNodeByScreenSize(_container);
    _container->setPosition({0, kLiftPerDeviceType * static_cast<float>(AppGlobal::s_inst->getDeviceType())});
    engine::log::info("DrawLogo...");
    // The subclass draws into the container, which must have its size and its place in the tree by
    // now. The constructor could not make this call, since DrawLogo is pure virtual there.
    DrawLogo();
    engine::log::info("DrawLogo done");
}

engine::Sprite* LoadingSceneBase::addPicture(std::string_view frame, int zOrder) {
    engine::Sprite* picture = _container->addChild(engine::Sprite::createWithSpriteFrameName(frame), zOrder);
    if (picture)
        picture->setPosition(kScreen.center());
    return picture;
}

void LoadingSceneBase::stretchOverScreen(engine::Sprite* picture) const {
    // Width and height are scaled apart, so the picture fills the screen even if its proportions
    // change. One of 825 by 490 is doubled both ways.
    if (picture)
        picture->setScale(kScreen.width / picture->getContentSize().width,
                          kScreen.height / picture->getContentSize().height);
}

void LoadingSceneBase::DrawLoading() {
    engine::log::info("DrawLoading...");
    drawTitle();
    drawHint();
    drawBar();
    engine::log::info("startLoading...");
    // Taken before the loading starts, because a stage may complete and log its time inside
    // startLoading. The monotonic clock is not disturbed when the user sets the time.
    _startTime = Clock::monotonicSeconds();
    // drawBar puts the bar back to 0, so the loading must not start before it.
    startLoading();
    EffectsSystem::CMusicManager::sharedInstance()->playEffect("loading_screen_jingle");
}

void LoadingSceneBase::drawTitle() {
    if (engine::Sprite* background = addPicture("loading/loading_0_0", kBackgroundZ)) {
        stretchOverScreen(background);
        background->setTag(kBackgroundTag);
    }
    if (engine::Sprite* logo = addPicture(logoFrame(), kBackgroundZ)) {
        logo->setPosition({0.76f * kScreen.width, 0.78f * kScreen.height});
        logo->setScale(1.4f);
    }
}

void LoadingSceneBase::drawHint() {
    const auto box = make<engine::NineSliceSprite>();
    // Without the box there is no hint either, and the loading goes on.
    if (!box->initWithSpriteFrameName("loading/loading_1_0", {{21, 55}, {2, 2}}))
        return;
    box->setContentSize({860, 112});
    box->setPosition({kScreen.width / 2, 76});
    _container->addChild(box, kHintZ, kHintTag);

    // Seeded with the time, so the hint changes between launches. The draw is 0 to 4 and the keys
    // end in 01 to 05; the fixed 0 in the key leaves room for a single digit, so a tenth hint
    // would need another way to build it.
    engine::Random chance(static_cast<std::uint64_t>(Clock::calendarSeconds()));
    const std::string hint = getStringByTID(engine::concat("TID_KRO_LOADING_HINTS_0", 1 + chance.below(kHintCount)));
    box->addChild(engine::Label::create(hint, kFont, /*fontSize=*/20))->setPosition(box->getContentSize().center());
}

// The bar counts the progress whether or not its pictures are there.
void LoadingSceneBase::drawBar() {
    engine::Sprite* frame = addPicture("loading/loading_2_0", kBarZ);
    if (!frame)
        return;
    frame->setPositionY(136);
    frame->setTag(kBarTag);
    const Size size = frame->getContentSize();

    const auto caption = Graphics::CCLabelTTFStroke::create(getStringByTID("TID_LOADING"), kFont, /*fontSize=*/24,
                                                            /*strokeSize=*/2, engine::kBlack, engine::HAlign::Center);
    frame->addChild(caption, kCaptionZ)->setPosition({size.width / 2, size.height});

    if (!_progressBar->initWithSpriteFrameName("loading/loading_2_1", {{10, 16}, {2, 2}}))
        return;
    // Anchored at its left edge, the bar keeps its start in place while its width follows the
    // progress.
    _progressBar->setAnchorPoint({0, 0.5f});
    _progressBar->setPosition({12, size.height / 2 + 1.5f});
    _progressBar->fullSize = {422, 32};
    _progressBar->setProgressPercent(0);
    frame->addChild(_progressBar);
}

const LoadingSceneBase::Progress& LoadingSceneBase::barProgress() const {
    return _progressBar->indicator();
}

// The completion handler holds the layer weakly while it waits, and strongly while `next` runs, so
// a step cannot lose the layer under its feet. `next` is emptied before it is called, which keeps
// it to a single run although more progress may be reported after 0.9999. A null `next` just
// passes the progress on.
LoadingSceneBase::Progress LoadingSceneBase::stage(const Progress& parent, int steps, Step next) {
    Progress part = Utilities::NestedProgressIndicator::nestedProgressIndicatorWithParent(parent, steps);
    part->setProgressChangedEventHandler(
        [self = engine::WeakRef<Node>(this), next = std::move(next)](float progress) mutable {
            if (const Ref<Node> held = self.lock(); held && next && progress >= 1 - kStageTolerance)
                std::exchange(next, nullptr)();
        });
    return part;
}

float LoadingSceneBase::elapsedSeconds() const {
    return static_cast<float>(Clock::monotonicSeconds() - _startTime);
}

void LoadingSceneBase::logStageTime(std::string_view stage) const {
    engine::log::info(stage, " completed time: ", elapsedSeconds());
}

// The game scene is kept first, because both the village stage and goGameScene use it. The content
// stage is cut only when the tables are ready.
void LoadingSceneBase::loadVillage(Ref<GameScene> gameScene, const Progress& parent, int steps) {
    _gameScene = std::move(gameScene);
    Model::GameModel::sharedInstance()->initialize(stage(parent, steps, [this, parent, steps] {
        logStageTime("Init GameModel");
        // Hundreds of small steps can add up to a little less than the whole.
        const Progress content = stage(parent, steps, [this] { barProgress()->step(1); });
        // Run as an action, the village is built outside the progress callback that completed the
        // tables.
        runAction(engine::call([this, content] { _gameScene->reloadContent(content); }));
    }));
}

void LoadingSceneBase::finish() {
    // The bar may report that it is full more than once, but the scene change and the analytics
    // event must happen once.
    if (std::exchange(_finished, true))
        return;
    logStageTime("Loading all");
    // The change waits for the scheduler because replacing the scene can destroy this layer and
    // its bar, whose handler is still running here.
    scheduleOnce("goGameScene", 0, [this](float) { goGameScene(); });
    onBarFull(elapsedSeconds());
}

void LoadingSceneBase::goGameScene() {
    // A reload that has been asked for since the bar filled keeps the stage.
    if (!AppGlobal::s_inst->reloading)
        engine::Director::shared().replaceScene(sceneAround(std::exchange(_gameScene, nullptr)));
}

std::string LoadingSceneBase::timeBucket(float seconds, int first, int last) {
    const int whole = static_cast<int>(seconds);
    if (whole < first)
        return engine::concat('<', first, 's');
    return whole < last ? engine::concat(whole, '-', whole + 1, 's') : engine::concat(">=", last, 's');
}

UI::CCDialog* LoadingSceneBase::showDialog(Node* parent, const std::string& layout, Core::Parameters parameters,
                                           UI::DialogCallback callback) {
    if (!parent)
        return nullptr;
    // The reference holds the node until the parent takes it over. A node that is not a dialog is
    // let go on return.
    const Ref<Node> node = Core::NodeLoader().loadNodeFromConfiguration(layout, parent);
    auto* dialog = dynamic_cast<UI::CCDialog*>(node.get());
    if (!dialog)
        return nullptr;
    // Callback and parameters are in place before the dialog joins the tree. The pointer returned
    // is borrowed from the parent.
    dialog->setCallback(std::move(callback));
    dialog->setParameter(std::move(parameters));
    return parent->addChild(dialog);
}

void LoadingSceneBase::closeDialog(Node* dialog) {
    if (dialog)
        dialog->removeFromParent();
}

}  // namespace kro::Game
