/*
 * Draws sprites, menus and labels on a test stage and judges them by pixels, bounding boxes and
 * taps. Most tests put a node at one known spot, change it through a sprite method or tree helper,
 * then read the stage back. What is drawn depends on everything still on the stage, so nodes are
 * removed where they would disturb a later reading.
 */
#include "Engine/Nodes/Menu.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Tests/Framework/Graphics/GraphicsFixture.h"

namespace kro::Testing {
namespace {

using engine::Color4;
using engine::Ref;
using Graphics::Sprite;
using namespace Utilities;

class Sprites : public GraphicsFixture {
protected:
    static constexpr engine::Point kSpot{100, 100};

    Ref<Sprite> show(Color4 texel) {
        // The swatch is one flat colour and is centred on its position, so it covers 90 to 110
        // both ways.
        const auto sprite = stage.add(Sprite::createWithSpriteFrame(Stage::addFrame("swatch", {20, 20}, texel)));
        sprite->setPosition(kSpot);
        return sprite;
    }
};

TEST_F(Sprites, ShiftHueSaturationAndBrightness) {
    // The shift holds hue in degrees, then saturation and lightness in percent. Lightness is the
    // middle of the largest and smallest channel: {200, 100, 50} without saturation becomes (200 +
    // 50) / 2 = 125. Saturation 50 about doubles the distance from that middle, so 150 over 125
    // becomes 174. A gray has no distance to enlarge and stays as it is.
    const struct {
        Color4 texel;
        engine::Color4F shift;
        Color4 shown;
    } cases[] = {
        {{200, 100, 50}, {0, 0, 0}, {200, 100, 50}},
        {kRed, {120, 0, 0}, kGreen},
        {kRed, {-120, 0, 0}, kBlue},
        {kRed, {30, 0, 0}, {255, 127, 0}},
        {{200, 100, 50}, {180, 0, 0}, {50, 150, 200}},
        {{200, 100, 50}, {0, -100, 0}, {125, 125, 125}},
        {{150, 100, 100}, {0, 50, 0}, {174, 76, 76}},
        {{90, 90, 90}, {77, 60, 0}, {90, 90, 90}},
        {{200, 100, 50}, {0, 0, 100}, kWhite},
        {{200, 100, 50}, {0, 0, -100}, kBlack},
        // Half-clear red over black: the shift is of the colour itself, and stays as clear as it was.
        {{128, 0, 0, 128}, {0, 0, 100}, {128, 128, 128}},
        {{0, 0, 0, 0}, {0, 0, 100}, kBlack},
    };
    for (const auto& [texel, shift, shown] : cases) {
        const auto sprite = show(texel);
        sprite->setHslColor(shift, /*restore=*/false);
        EXPECT_THAT(stage.pixel(kSpot), LooksLike(shown)) << shift.r << ", " << shift.g << ", " << shift.b;
        // The half-clear and clear swatches need the black background beneath them, not the swatch
        // of an earlier case.
        sprite->removeFromParent();
    }
}

TEST_F(Sprites, GrayAndShiftUnwindInReverseOrder) {
    const auto sprite = show(kRed), other = show(kRed);
    other->setPosition({200, 100});
    sprite->setHslColor({120, 0, 0}, false);
    other->setHslColor({240, 0, 0}, false);

    sprite->setGray(true);
    // Gray is a switch and not a count: one call with false undoes both of these.
    sprite->setGray(true);
    sprite->setOpacity(10);
    EXPECT_TRUE(sprite->isGray());
    // Red weighs 0.299, so 255 gives 76. Opacity 10 has no effect on the gray drawing.
    EXPECT_THAT(stage.pixel(kSpot), LooksLike(Color4{76, 76, 76}));

    sprite->setOpacity(255);
    sprite->setGray(false);
    // Leaving gray brings back the shifted colour, and only the restore below brings back the red.
    // The other sprite keeps its own shift throughout.
    EXPECT_THAT(stage.pixel(kSpot), LooksLike(kGreen));
    EXPECT_THAT(stage.pixel({200, 100}), LooksLike(kBlue));
    sprite->setHslColor({}, /*restore=*/true);
    EXPECT_THAT(stage.pixel(kSpot), LooksLike(kRed));
}

TEST_F(Sprites, SnapshotsAreDrawnAtFullSizeAndLeaveTheSpriteAsItWas) {
    const auto sprite = show({100, 200, 220});
    sprite->setScale(0.5f);
    sprite->setVisible(false);

    const auto snapshot = stage.add(SpriteSnapshot(sprite, /*gray=*/true));
    // The point lies 8 from the centre, inside the full half-width of 10 but outside the 5 of the
    // halved sprite.
    EXPECT_THAT(stage.pixel(kSpot + engine::Point{8, 8}), LooksLike(Color4{166, 166, 166}));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getBoundingBox(), (engine::Rect{{95, 95}, {10, 10}}));
    snapshot->removeFromParent();

    const auto copy = stage.add(dupSprite(sprite));
    // The copy takes over the hidden state and the half scale of its model.
    copy->setVisible(true);
    graylightWithCCSprite(copy, /*light=*/true);
    // Lighting adds 50 to each channel and stops at 255, as 220 does.
    EXPECT_THAT(stage.pixel(kSpot), LooksLike(Color4{150, 250, 255}));
    EXPECT_EQ(copy->getBoundingBox(), sprite->getBoundingBox());
    EXPECT_EQ(copy->getUserObject(), sprite->getDisplayFrame());
}

TEST_F(Sprites, TreeHelpersReachAsFarAsTheySay) {
    const auto image = Sprite::createWithSpriteFrameName("red"), disabled = Sprite::createWithSpriteFrameName("red");
    auto* holder = image->addChild(engine::make<engine::Node>());
    auto* icon = holder->addChild(Sprite::createWithSpriteFrameName("blue"));
    // The icon lies far outside its parents, which the hit test below needs: a tap on the icon
    // counts for the item, one in the gap does not.
    icon->setPosition({200, 0});
    const auto item = stage.add(engine::MenuItem::create(image, nullptr, disabled, nullptr));

    // Depth 1 stops at the image; depth 2 passes through the plain holder to the icon. The item's
    // disabled image is left alone.
    GrayBtn(item, true, /*depth=*/1);
    EXPECT_TRUE(image->isGray());
    EXPECT_FALSE(icon->isGray() || disabled->isGray());
    GrayBtn(item, true, /*depth=*/2);
    EXPECT_TRUE(icon->isGray());

    setChildOpacity(image, 40);
    EXPECT_EQ(icon->getOpacity(), 40);
    // Plain nodes are passed through without being changed themselves.
    EXPECT_EQ(holder->getOpacity(), 255);
    engine::ActionList fades;
    // The helper only collects the fades. Run together on the item, they still act on the image
    // and the icon.
    ActChildOpacity(image, 200, fades, 0.1f);
    item->runAction(engine::parallel(fades));
    stage.advance(0.2);
    EXPECT_EQ(image->getOpacity(), 200);
    EXPECT_EQ(icon->getOpacity(), 200);

    EXPECT_TRUE(didHitNode(item, icon->convertToWorldSpace({5, 5})));
    EXPECT_FALSE(didHitNode(item, {100, 0}));

    ScaleLabel(icon, 30);
    // A label is only ever shrunk: 30 is wider than the icon, while 5 gives 5 / 20 = 0.25.
    EXPECT_EQ(icon->getScale(), 1);
    ScaleLabel(icon, 5);
    EXPECT_EQ(icon->getScale(), 0.25f);
}

TEST_F(Sprites, AMenuWithANewPriorityComesFirst) {
    std::string pressed;
    const auto addMenu = [&](char name) {
        const auto menu = stage.add(engine::make<engine::Menu>());
        const auto press = [&pressed, name](engine::MenuItem*) { pressed += name; };
        menu->addChild(engine::MenuItem::create(Sprite::createWithSpriteFrameName("red"), nullptr, nullptr, press))
            ->setPosition(kSpot);
        return menu;
    };
    const auto first = addMenu('a'), second = addMenu('b');
    // At equal priority the later menu gets the tap, giving b. Priority -300 puts the first ahead,
    // giving a, until the second gets the same value and, being set last, wins again.
    stage.tap(kSpot);
    SetMenuPriority(first, -300);
    stage.tap(kSpot);
    SetMenuPriority(second, -300);
    stage.tap(kSpot);
    EXPECT_EQ(pressed, "bab");
}

TEST_F(Sprites, AStrokedLabelColoursItsFaceInsideAnUnchangedOutline) {
    const auto label = stage.add(Graphics::CCLabelTTFStroke::create("I", "Arial", 60.7f, 2, engine::kBlue));
    label->setPosition({200, 150});
    EXPECT_EQ(label->getColor(), engine::kWhite);
    // The font size is cut to a whole number, 60.7 to 60.
    EXPECT_EQ(label->getFontSize(), 60);

    label->setColor(engine::kRed);
    // The text changes after the colour, so the new face must take the colour over.
    label->setString("HHH");
    const engine::Node* face = label->getChildren().at(0);
    EXPECT_EQ(face->getBoundingBox(), (engine::Rect{{}, label->getContentSize()}));
    const auto count = [&](Color4 color) {
        const engine::Image image = stage.capture();
        // Only exact matches count, so the blended pixels at the edges of the letters are left
        // out.
        return std::ranges::count(image.pixels(), color);
    };
    EXPECT_GT(count(kRed), 300);
    EXPECT_GT(count(kBlue), 300);

    label->setOpacity(0);
    EXPECT_EQ(count(kRed) + count(kBlue), 0);
}

}  // namespace
}  // namespace kro::Testing
