/*
 * Plays one overlay of the guide with whichever nodes its layout provides. describe() binds the
 * flags and nodes, onEnter() scales the overlay and starts the entrance of each node that is
 * there, and ccTouchBegan() either leaves the hole open to touches or tells CCGuiderMgr to go on
 * or close. The finger and the arrow are placed through the current scene's camera once, on entry,
 * so they don't follow a camera that moves later.
 */
#include "Scene/Game/UI/Guide/CCGuiderLayer.h"

#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroGraphics/Effects/CEffectsSystemItem.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/BackgroundLayer.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

using namespace engine::actions;
using engine::Point;

namespace {

const Utilities::Creatable<CCGuiderLayer> kCreatable{"CCGuiderLayer"};

constexpr engine::Color4 kShade{0, 0, 0, 128};
constexpr int kShadeZOrder = -1000;
constexpr float kOffStage = 400;
constexpr float kBubbleSlide = 200;
constexpr float kEntranceSeconds = 0.6f;
constexpr Point kDeploySpot{1150, 1150};
constexpr Point kFingerTip{-45, -10};
constexpr Point kFingerLift{0, 50};
constexpr float kTownHallHeight = 164;

const BackgroundLayer* camera() {
    const GameScene* scene = GameScene::currentScene();
    return scene ? scene->background().get() : nullptr;
}

const Core::Entity* townHall() {
    const GameScene* scene = GameScene::currentScene();
    if (!scene || !scene->playground())
        return nullptr;
    for (const auto& building : scene->playground()->buildings()) {
        const auto& entity = building->entity();
        if (entity && entity->property(Components::ENTITY_PROPERTY_BUILDING_CLASS) == Model::BuildingClass::TownHall)
            return entity.get();
    }
    return nullptr;
}

void showDeployDust() {
    if (const auto dust = EffectsSystem::CEffectsSystemItem::create("Deploy", kDeploySpot, /*releaseWhenOver=*/true))
        dust->start();
}

}  // namespace

void CCGuiderLayer::describe(Core::LayoutBindings& layout) {
    layout.property("TouchedGo", _onTouch);
    layout.property("Mapoffset", _mapOffset);
    layout.property("bDarkBG", _darkens);
    layout.property("bLeft", _fromLeft);
    layout.property("bSwallows", _swallows);
    layout.member("guiderhole", _hole);
    layout.member("arrow", _arrow);
    layout.member("bgpic", _picture);
    layout.member("girl", _speaker);
    layout.member("poptxt", _bubble);
    layout.member("finger", _finger);
}

// The offset is added before dividing by the overlay's scale, so it counts in screen units: at
// scale 2, a world point of (300, 200) with an offset of (-45, -10) gives (127.5, 95). Without a
// camera the map point is taken as the world point.
Point CCGuiderLayer::convertPositionScene2UI(Point mapPoint, Point offset) const {
    const Point world = (camera() ? camera()->convertToWorldSpace(mapPoint) : mapPoint) + offset;
    return {world.x / getScaleX(), world.y / getScaleY()};
}

void CCGuiderLayer::onEnter() {
    View::onEnter();
    // Scaling comes before the animations because convertPositionScene2UI() divides by this scale
    // to place the finger and the arrow.
    UILayer::scaleNodeByScreenSize(this);
    setTouchEnabled(true);
    if (_darkens)
        darken();
    if (_arrow)
        bounceArrow();
    if (_picture)
        raisePicture();
    if (_speaker)
        bringInSpeaker();
    if (_bubble)
        bringInBubble();
    if (_finger)
        tapWithFinger();
    if (_arrow && !_mapOffset.empty())
        pointAtTownHall();
}

void CCGuiderLayer::onExit() {
    View::onExit();
    setTouchEnabled(false);
    EffectsSystem::RemoveAllEffect();
}

void CCGuiderLayer::darken() {
    addChild(engine::make<engine::ColorLayer>(kShade, getContentSize()), kShadeZOrder);
}

void CCGuiderLayer::bounceArrow() {
    _arrow->runAction(repeatForever(sequence(scaleTo(0.5f, 1, 1.3f), scaleTo(0.5f, 1, 0.8f))));
}

void CCGuiderLayer::raisePicture() {
    const Point home = _picture->getPosition();
    const float scale = _picture->getScale();
    _picture->setPositionY(home.y - kOffStage);
    // The picture overshoots in height only: at scale 0.5 it stretches to 0.6 and settles back to
    // 0.5.
    _picture->runAction(sequence(moveTo(0.5f, home), scaleTo(0.2f, scale, scale * 1.2f), scaleTo(0.1f, scale)));
}

void CCGuiderLayer::bringInSpeaker() {
    const Point home = _speaker->getPosition();
    // From the left the speaker turns from -45 to 5 and then to 0 degrees; otherwise the signs
    // flip.
    const float lean = _fromLeft ? 1 : -1;
    _speaker->setPositionX(home.x - kOffStage);
    _speaker->setRotation(-45 * lean);
    _speaker->runAction(sequence(moveTo(kEntranceSeconds, home), rotateTo(0.2f, 5 * lean), rotateTo(0.1f, 0)));
}

void CCGuiderLayer::bringInBubble() {
    const Point home = _bubble->getPosition();
    _bubble->setVisible(false);
    _bubble->setPositionX(home.x + (_fromLeft ? kBubbleSlide : -kBubbleSlide));
    // The delay equals the speaker's entrance time, so the bubble appears once the speaker has
    // arrived.
    _bubble->runAction(sequence(delay(kEntranceSeconds), show(), moveTo(0.2f, home)));
}

void CCGuiderLayer::tapWithFinger() {
    _finger->setPosition(convertPositionScene2UI(kDeploySpot, kFingerTip));
    // The finger drops 50 units slowly and returns in 0.2 seconds, and the dust starts when it is
    // back on the spot.
    _finger->runAction(
        repeatForever(sequence(moveBy(0.6f, -kFingerLift), moveBy(0.2f, kFingerLift), call(showDeployDust))));
}

void CCGuiderLayer::pointAtTownHall() {
    // The height follows the camera's zoom: 164 at scale 1, 82 at scale 0.5. Without a town hall
    // the arrow stays where the layout put it.
    if (const Core::Entity* hall = townHall(); hall && camera())
        _arrow->setPosition(convertPositionScene2UI(hall->getPosition(), {0, camera()->getScaleY() * kTownHallHeight}));
}

void CCGuiderLayer::registerWithTouchDispatcher() {
    engine::Director::shared().touchDispatcher().addTargetedDelegate(this, kGuidePriority, _swallows);
}

bool CCGuiderLayer::ccTouchBegan(const engine::Touch& touch) {
    if (!isVisible())
        return false;
    // With a hole, touches inside it are declined and those outside are claimed, and neither moves
    // the guide on.
    if (_hole)
        return !_hole->containsWorldPoint(touch.getLocation());
    // Either call can remove this overlay, so no member is read after it.
    if (_onTouch == "next")
        CCGuiderMgr::sharedInstance()->ShowGuider();
    else if (_onTouch == "stop")
        CCGuiderMgr::sharedInstance()->CloseGuider();
    return true;
}

}  // namespace kro::Game::UI
