/*
 * Creates the engine node that a layout entry's type names. `createPlainKind` finds the type in a
 * table and calls its function with a `Recipe`, which reads the parameters that several kinds have
 * in common: frame, font, alignment and text. A null result means that no node could be made,
 * either because the type is unknown or because something the kind needs is absent.
 */
#include "KroFramework/Layout/NodeKinds.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Layer.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Engine/Nodes/SpriteBatchNode.h"
#include "KroFramework/Layout/NodeProperties.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroFramework/Utilities/ValueTexts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"

namespace kro::Core {

using engine::Node;
using engine::Ref;

namespace {

constexpr int kDefaultFontSize = 12;

// Borrows both the parameters and the parent, so it must not outlive the call it is made for.
struct Recipe {
    const FptNode& parameters;
    const Node* parent;

    // A missing path leads to the empty node, so a parameter that is absent and one that is empty
    // look the same.
    std::string_view text(std::string_view path) const { return parameters.child(path).text(); }
    engine::Rect rect(std::string_view path) const { return engine::parseRect(text(path)); }

    /// "displayFrame", or else "rect" of "texture".
    Ref<engine::SpriteFrame> frame() const {
        // A named frame wins: "texture" and "rect" are then not read, even if the cache has no
        // such frame.
        if (!text("displayFrame").empty())
            return engine::SpriteFrameCache::shared().get(text("displayFrame"));
        engine::Texture* texture = engine::TextureCache::shared().get(text("texture"));
        return texture ? engine::make<engine::SpriteFrame>(texture, rect("rect")) : nullptr;
    }

    bool namesFont() const {
        if (text("font.name").empty())
            engine::log::warning("a layout's label names no font");
        return !text("font.name").empty();
    }

    // Words other than "center" and `lastWord`, and a missing entry, give the enum's zero value.
    // For the vertical path, "bottom" gives `Bottom`, while "top" falls through to `Align{}`.
    template <class Align>
    Align alignment(std::string_view path, std::string_view lastWord, Align last) const {
        if (text(path) == "center")
            return Align::Center;
        return text(path) == lastWord ? last : Align{};
    }

    engine::FontDefinition font() const {
        return {.fontName = std::string(text("font.name")),
                .fontSize = static_cast<float>(parameters.get("font.size", kDefaultFontSize)),
                .dimensions = Utilities::relativeSize(text("font.dimensions"), Utilities::referenceSize(parent)),
                .hAlign = alignment("font.alignment.horizontal", "right", engine::HAlign::Right),
                .vAlign = alignment("font.alignment.vertical", "bottom", engine::VAlign::Bottom)};
    }

    std::string labelText() const {
        const std::string words =
            text("tid").empty() ? std::string(text("text")) : Utilities::getStringByTID(text("tid"));
        // "tid" goes before "text". If the chosen one yields nothing, a single space is used, so
        // these labels do not start with an empty string.
        return words.empty() ? " " : words;
    }
};

Ref<Node> plainNode(const Recipe&) {
    return engine::make<Node>();
}

Ref<Node> layer(const Recipe&) {
    const auto node = engine::make<engine::ColorLayer>();
    node->setIgnoreAnchorPointForPosition(false);
    return node;
}

Ref<Node> batchNode(const Recipe& recipe) {
    return engine::SpriteBatchNode::create(recipe.text("texture"));
}

Ref<Node> sprite(const Recipe& recipe) {
    const Ref<engine::SpriteFrame> frame = recipe.frame();
    const FptNode* vertices = recipe.parameters.get_child_optional("vertexies");
    // Corners apply only to a frame cut from a texture by "rect"; with "displayFrame" set they are
    // ignored.
    if (!frame || !vertices || !recipe.text("displayFrame").empty())
        return Graphics::Sprite::createWithSpriteFrame(frame);

    // Corners start out as default points, so a list that is too short leaves the rest at that
    // value, and surplus entries are not read. A leaf has no children and changes none.
    Graphics::Sprite::Corners corners{};
    auto vertex = vertices->begin();
    for (engine::Point& corner : corners) {
        if (vertex != vertices->end())
            corner = (*vertex++).second.get_value<engine::Point>();
    }
    return Graphics::Sprite::createWithTexture(frame->getTexture(), frame->getRect(), corners);
}

Ref<Node> textLabel(const Recipe& recipe) {
    return recipe.namesFont() ? engine::make<engine::Label>(recipe.labelText(), recipe.font()) : nullptr;
}

Ref<Node> strokeLabel(const Recipe& recipe) {
    if (!recipe.namesFont())
        return nullptr;
    // The default color applies only when "stroke.color" is missing; an entry that is present but
    // empty is passed on as it is.
    const engine::TextStroke outline{Utilities::colorFromString(recipe.parameters.get("stroke.color", "{1, 1, 1}")),
                                     static_cast<float>(recipe.parameters.get("stroke.size", 0))};
    return engine::make<Graphics::CCLabelTTFStroke>(recipe.labelText(), recipe.font(), outline);
}

Ref<Node> bitmapLabel(const Recipe& recipe) {
    // Takes "text" directly, so neither "tid" nor the single space of `labelText` plays a part
    // here.
    return recipe.namesFont() ? engine::BitmapLabel::create(recipe.text("text"), recipe.text("font.name")) : nullptr;
}

Ref<Node> nineSlice(const Recipe& recipe) {
    const Ref<engine::SpriteFrame> frame = recipe.frame();
    return frame ? engine::NineSliceSprite::createWithSpriteFrame(frame, recipe.rect("inset")) : nullptr;
}

struct Kind {
    std::string_view type;
    Ref<Node> (*create)(const Recipe&);
};

// A new kind needs a creating function and an entry here. Types are compared exactly, including
// case, and the first match counts.
constexpr std::array kKinds{
    Kind{"node", plainNode},       Kind{"layer", layer},         Kind{"batchNode", batchNode},
    Kind{"sprite", sprite},        Kind{"textLabel", textLabel}, Kind{"strokeLabel", strokeLabel},
    Kind{"bmpLabel", bitmapLabel}, Kind{"scale9", nineSlice},
};

}  // namespace

Ref<Node> createPlainKind(std::string_view type, const FptNode& parameters, const Node* parent) {
    if (const auto kind = std::ranges::find(kKinds, type, &Kind::type); kind != kKinds.end())
        return kind->create({parameters, parent});
    engine::log::warning("a layout has a node of the unknown type \"", type, "\"");
    return nullptr;
}

}  // namespace kro::Core
