/*
 * Makes altered pictures and grey looks of nodes in two ways. One draws the node alone into an
 * image, changes the pixels there and builds a new texture from it. The other leaves the pixels
 * alone and sets the grey switch of the game's own sprites down the tree, so the same call with
 * `false` takes it back. A plain duplicate needs neither and is built on the sprite's own frame.
 */
#include "KroFramework/Utilities/SpriteTools.h"

#include <algorithm>

#include "Engine/Graphics/RenderTexture.h"
#include "Engine/Graphics/ShaderProgram.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/MenuItem.h"
#include "KroGraphics/Nodes/Sprite.h"

namespace kro::Utilities {

using engine::Color4;
using engine::Ref;

namespace {

/// The weights add up to 0.9, so the grey is also a little darker.
void turnGray(Color4& pixel) {
    // The sum is complete before any channel is written, and alpha stays as it is: (100, 50, 10)
    // gives 20 + 20 + 3 = 43 in all three.
    pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>(0.2 * pixel.r + 0.4 * pixel.g + 0.3 * pixel.b);
}

/// The pixel is premultiplied, so it gains light only as far as it is there.
void lighten(Color4& pixel) {
    constexpr int kAddedLight = 50;
    // At alpha 128 the added light is 50 * 128 / 255 = 25, so a channel of 120 would reach 145 and
    // stops at 128: a premultiplied channel must not exceed its alpha.
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
        *channel = static_cast<std::uint8_t>(std::min<int>(*channel + kAddedLight * pixel.a / 255, pixel.a));
}

// The live node is drawn, not a copy, so everything changed for the picture is saved first and put
// back before the image is returned. With anchor and position at zero the content starts at the
// picture's corner.
engine::Image drawAlone(engine::Node& node) {
    const engine::Point anchor = node.getAnchorPoint(), position = node.getPosition();
    const float scaleX = node.getScaleX(), scaleY = node.getScaleY();
    const bool visible = node.isVisible();

    node.setVisible(true);
    node.setScale(1);
    node.setAnchorPoint({});
    node.setPosition({});
    const auto [width, height] = node.getContentSize();
    engine::RenderTexture picture(static_cast<int>(width), static_cast<int>(height));
    picture.render(node);

    node.setVisible(visible);
    node.setScale(scaleX, scaleY);
    node.setAnchorPoint(anchor);
    node.setPosition(position);
    return picture.getImage();
}

}  // namespace

Ref<engine::Sprite> SpriteSnapshot(engine::Node* sprite, bool gray) {
    if (!sprite)
        return nullptr;
    engine::Image image = drawAlone(*sprite);
    if (gray)
        std::ranges::for_each(image.pixels(), turnGray);

    auto snapshot = engine::Sprite::createWithTexture(engine::Texture::createWithImage(std::move(image)));
    if (snapshot) {
        snapshot->setPosition(sprite->getPosition());
        snapshot->setAnchorPoint(sprite->getAnchorPoint());
    }
    return snapshot;
}

void graylightWithCCSprite(engine::Sprite* sprite, bool light) {
    if (!sprite)
        return;
    engine::Image image = drawAlone(*sprite);
    std::ranges::for_each(image.pixels(), light ? lighten : turnGray);

    // The frame must be kept before `initWithTexture` replaces it.
    sprite->setUserObject(sprite->getDisplayFrame());
    sprite->initWithTexture(engine::Texture::createWithImage(std::move(image)), {{}, sprite->getContentSize()});
}

// A label ends the walk, so its children are skipped too. Other nodes are passed through to their
// children. Depth 0 reaches only the node itself.
void grayWithKroSprite(engine::Node* node, bool gray, int depth) {
    if (!node || dynamic_cast<engine::Label*>(node))
        return;
    if (auto* sprite = dynamic_cast<Graphics::Sprite*>(node))
        sprite->setGray(gray);
    if (depth > 0) {
        for (engine::Node* child : node->getChildren())
            grayWithKroSprite(child, gray, depth - 1);
    }
}

void GrayBtn(engine::MenuItem* item, bool gray, int depth) {
    if (!item)
        return;
    // An image that is missing or is no sprite becomes null in the cast, and the callee ignores
    // null.
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()})
        grayWithKroSprite(dynamic_cast<engine::Sprite*>(image), gray, depth);
}

Ref<Graphics::Sprite> dupSprite(const engine::Sprite* sprite) {
    auto copy = sprite ? Graphics::Sprite::createWithSpriteFrame(sprite->getDisplayFrame()) : nullptr;
    if (!copy)
        return nullptr;
    copy->setAnchorPoint(sprite->getAnchorPoint());
    copy->setPosition(sprite->getPosition());
    copy->setContentSize(sprite->getContentSize());
    copy->setColor(sprite->getColor());
    copy->setVisible(sprite->isVisible());
    copy->setRotation(sprite->getRotation());
    copy->setScale(sprite->getScaleX(), sprite->getScaleY());
    copy->setFlipX(sprite->isFlipX());
    copy->setFlipY(sprite->isFlipY());
    copy->setOpacity(sprite->getOpacity());
    return copy;
}

Ref<engine::ShaderProgram> createPrograme(std::string_view fragmentSource) {
    return engine::ShaderProgram::create(fragmentSource);
}

}  // namespace kro::Utilities
