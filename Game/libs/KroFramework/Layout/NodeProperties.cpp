/*
 * Applies a "properties" tree to a node that already exists. `setCommonPropertiesForObject` sets
 * the placement first, then the cascade flags, then the look through `setLookProperties`, and last
 * what only sprites and layers have. Values are read as optionals, so an absent key leads to no
 * setter call and the same code can restyle a node without resetting the rest. Fractions of a size
 * are resolved against `referenceSize`.
 */
#include "KroFramework/Layout/NodeProperties.h"

#include "Engine/Application/Director.h"
#include "Engine/Base/Text.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Nodes/Layer.h"
#include "KroFramework/Fptree/FptNode.h"
#include "KroFramework/Utilities/ValueTexts.h"
#include "KroGraphics/Nodes/Sprite.h"

namespace kro::Utilities {

using engine::Node;

namespace {

/// An empty text counts as absent.
std::optional<std::string> textOf(const FptNode& properties, std::string_view key) {
    const std::string_view text = properties.child(key).text();
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

/// With a sign, the number is added to the z order.
void setZOrder(Node& node, std::string_view text) {
    const auto number = strictInt(text);
    if (!number)
        return;
    // Valid only after the check above: a text that holds a number is not blank, so `front()` has
    // a character to read.
    const char sign = trimBlanks(text).front();
    // At z order 5, "+2" gives 7, "-2" gives 3 and "2" gives 2. So a negative z order cannot be
    // set directly, and applying a signed value twice moves the node twice. The sum is unsigned
    // because it may wrap, where a signed overflow would be undefined.
    const unsigned base = sign == '+' || sign == '-' ? node.getZOrder() : 0;
    node.setZOrder(static_cast<int>(base + *number));
}

void setPlacement(Node& node, const Node* parent, const FptNode& properties) {
    if (const auto position = textOf(properties, "position"))
        node.setPosition(relativePoint(*position, referenceSize(parent)));
    // Parsed as a plain point, without "%", since an anchor is a fraction of the node's own size
    // already.
    if (const auto anchor = textOf(properties, "anchorPoint"))
        node.setAnchorPoint(engine::parsePoint(*anchor));
    if (const auto size = textOf(properties, "contentSize"))
        node.setContentSize(relativeSize(*size, referenceSize(parent)));
    if (const auto tag = properties.get_optional<int>("tag"))
        node.setTag(*tag);
    if (const auto zOrder = textOf(properties, "zOrder"))
        setZOrder(node, *zOrder);
}

/// "NAME", "{{x, y}, {w, h}}@TEXTURE" or "INDEX@ANIMATION".
void setDisplayFrame(engine::Sprite& sprite, std::string_view text) {
    // The last '@' decides the form, so a plain frame name must not contain one. "{{0, 0}, {32,
    // 32}}@a.png" cuts a rectangle out of that texture, and "3@run" takes index 3 of the animation
    // "run". If the part before the '@' is neither a rectangle nor an integer, the frame stays as
    // it is.
    const auto at = text.rfind('@');
    if (at == std::string_view::npos) {
        sprite.setDisplayFrameName(text);
        return;
    }

    const std::string_view part = text.substr(0, at), source = text.substr(at + 1);
    if (part.starts_with('{'))
        sprite.initWithTexture(engine::TextureCache::shared().get(source), engine::parseRect(part));
    else if (const auto index = strictInt(part))
        sprite.setDisplayFrameWithAnimationName(source, *index);
}

void setSpriteProperties(engine::Sprite& sprite, const FptNode& properties) {
    // Only true has an effect: false does not take an earlier glow away.
    if (properties.get("blend", false))
        sprite.setBlendFunc(engine::kGlowBlend);
    if (const auto frame = textOf(properties, "displayFrame"))
        setDisplayFrame(sprite, *frame);

    // The colour shift needs the game's own sprite class; on a plain engine sprite it is ignored.
    auto* gameSprite = dynamic_cast<Graphics::Sprite*>(&sprite);
    if (const auto shift = hsbcolorFromString(properties.get("hsbcolor", "")); shift && gameSprite)
        gameSprite->setHslColor(*shift, /*restore=*/false);
}

}  // namespace

void setCommonPropertiesForObject(Node* node, const Node* parent, const FptNode& properties) {
    // `loadContent` calls this for layout nodes without "properties" too, and they end here.
    if (!node || properties.size() == 0)
        return;

    setPlacement(*node, parent, properties);
    if (const auto cascades = properties.get_optional<bool>("cascadeColor"))
        node->setCascadeColorEnabled(*cascades);
    if (const auto cascades = properties.get_optional<bool>("cascadeOpacity"))
        node->setCascadeOpacityEnabled(*cascades);
    setLookProperties(*node, properties);

    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        setSpriteProperties(*sprite, properties);
    if (const auto priority = properties.get_optional<int>("touchPriority")) {
        // On a node that is not a layer the priority is ignored without a warning.
        if (auto* layer = dynamic_cast<engine::Layer*>(node))
            layer->setTouchPriority(*priority);
    }
}

void setLookProperties(Node& node, const FptNode& properties) {
    if (const auto visible = properties.get_optional<bool>("visible"))
        node.setVisible(*visible);
    if (const auto scale = scaleFromString(properties.child("scale").text()))
        node.setScale(scale->x, scale->y);
    if (const auto rotation = textOf(properties, "rotation"))
        node.setRotation(engine::toFloat(*rotation));
    // Written as a fraction, so 0.5 stands for about half of 255. The text "0" is not empty and
    // does make the node transparent.
    if (const auto opacity = textOf(properties, "opacity"))
        node.setOpacity(byteOfFraction(engine::toFloat(*opacity)));
    if (const auto color = textOf(properties, "color"))
        node.setColor(colorFromString(*color));

    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
        // Unlike "blend", a false is applied here and turns a flipped sprite back.
        if (const auto flipped = properties.get_optional<bool>("flipX"))
            sprite->setFlipX(*flipped);
        if (const auto flipped = properties.get_optional<bool>("flipY"))
            sprite->setFlipY(*flipped);
    }
}

engine::Size referenceSize(const Node* parent) {
    // The content size does not include the parent's scale. With a parent of 400 x 300, the
    // fractions 0.5 and 0.5 come to 200 and 150.
    return parent ? parent->getContentSize() : engine::Director::shared().getWinSize();
}

}  // namespace kro::Utilities
