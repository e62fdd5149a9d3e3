#pragma once

#include <array>
#include <string_view>

#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Core/ObjectContrainer.h"

namespace kro::Graphics {

/// The game's sprite: it holds named nodes, and can be drawn in grey or with shifted colours. While it is drawn either
/// way, its colour and opacity do not show.
class Sprite : public engine::Sprite, public Core::ObjectContrainer {
public:
    /// Bottom left, bottom right, top left and top right, in the sprite's own space.
    using Corners = std::array<engine::Point, 4>;

    /// These give null when the texture or frame is missing.
    static engine::Ref<Sprite> createWithTexture(engine::Texture* texture, const engine::Rect& rect);
    static engine::Ref<Sprite> createWithSpriteFrame(engine::SpriteFrame* frame);
    static engine::Ref<Sprite> createWithSpriteFrameName(std::string_view name);

    /// The rectangle stretched onto four corners, until the frame changes.
    static engine::Ref<Sprite> createWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                                 const Corners& corners);
    bool initWithTexture(engine::Texture* texture, const engine::Rect& rect, const Corners& corners);
    using engine::Sprite::initWithTexture;

    /// Replaces the transform to the parent until the position, scale, rotation, anchor or size next changes.
    void setTransform(const engine::Transform& transform) { overwriteTransform(transform); }

    /// Of grey and a colour shift, the one switched on last shows; switch them off in reverse order.
    bool isGray() const { return static_cast<bool>(_programBeforeGray); }
    void setGray(bool gray);

    /// The first three channels turn the hue, in degrees, and change saturation and brightness, in percent. With
    /// `restore` the shift is taken away instead.
    void setHslColor(engine::Color4F shift, bool restore);

private:
    engine::Ref<engine::ShaderProgram> _programBeforeGray;
    engine::Ref<engine::ShaderProgram> _programBeforeShift;
};

}  // namespace kro::Graphics
