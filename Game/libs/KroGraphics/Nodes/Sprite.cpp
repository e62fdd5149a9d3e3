/*
 * Makes sprites and draws them in grey or with shifted colours by swapping their shader program.
 * The programs are built on first use and kept in one store that the sprites share. Each effect
 * saves the program it found and puts it back when it ends, so the two saved programs nest like a
 * small stack.
 */
#include "KroGraphics/Nodes/Sprite.h"

#include <algorithm>
#include <map>

#include "Engine/Graphics/ShaderProgram.h"
#include "KroFramework/Utilities/NeverDestroyed.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroGraphics/Nodes/SpriteShaders.h"

namespace kro::Graphics {

using engine::Ref;
using engine::ShaderProgram;

namespace {

using Shift = std::array<int, 3>;

/// Sprites that share a program also share a draw call.
struct SharedPrograms {
    Ref<ShaderProgram> gray;
    std::map<Shift, Ref<ShaderProgram>> shifts;
};

SharedPrograms& sharedPrograms() {
    static Utilities::NeverDestroyed<SharedPrograms> programs;
    return *programs;
}

ShaderProgram* grayProgram() {
    Ref<ShaderProgram>& program = sharedPrograms().gray;
    if (!program)
        program = Utilities::createPrograme(kGrayFragmentShader);
    return program;
}

// The shift lives in the program as a uniform, so each distinct triple needs a program of its own:
// (30, 0, 0) and (31, 0, 0) make two. A failed build leaves a null entry, and the next call tries
// again.
ShaderProgram* shiftProgram(const Shift& shift) {
    Ref<ShaderProgram>& program = sharedPrograms().shifts[shift];
    if (!program) {
        program = Utilities::createPrograme(kHslFragmentShader);
        if (program)
            program->setUniform(kHslUniform, shift[0], shift[1], shift[2]);
    }
    return program;
}

/// The integer part, within what a shader's integers are sure to hold.
int shaderInteger(float number) {
    constexpr float kLimit = 1023;
    // NaN is caught first, because clamp lets it through and converting it to int is undefined.
    // 12.9 gives 12, -12.9 gives -12 and 5000 gives 1023.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp(number, -kLimit, kLimit));
}

}  // namespace

Ref<Sprite> Sprite::createWithTexture(engine::Texture* texture, const engine::Rect& rect) {
    const auto sprite = engine::make<Sprite>();
    return sprite->initWithTexture(texture, rect) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    const auto sprite = engine::make<Sprite>();
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    const auto sprite = engine::make<Sprite>();
    return sprite->initWithSpriteFrameName(name) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithTexture(engine::Texture* texture, const engine::Rect& rect, const Corners& corners) {
    const auto sprite = engine::make<Sprite>();
    return sprite->initWithTexture(texture, rect, corners) ? sprite : nullptr;
}

bool Sprite::initWithTexture(engine::Texture* texture, const engine::Rect& rect, const Corners& corners) {
    if (!initWithTexture(texture, rect))
        return false;
    setPosition({});
    setScale(1);
    setRotation(0);
    // The corners go on last, since a change of frame undoes them.
    setQuadCorners(corners);
    return true;
}

void Sprite::setGray(bool gray) {
    // Without this check a second setGray(true) would save the grey program itself as the one to
    // go back to.
    if (gray == isGray())
        return;
    if (gray) {
        _programBeforeGray = getShaderProgram();
        setShaderProgram(grayProgram());
    } else {
        setShaderProgram(std::exchange(_programBeforeGray, nullptr));
    }
}

void Sprite::setHslColor(engine::Color4F shift, bool restore) {
    if (restore) {
        if (_programBeforeShift)
            setShaderProgram(std::exchange(_programBeforeShift, nullptr));
        return;
    }

    ShaderProgram* program = shiftProgram({shaderInteger(shift.r), shaderInteger(shift.g), shaderInteger(shift.b)});
    if (!program)
        return;
    // Only the first shift saves the program. Going from a hue of 30 to one of 60 keeps it, so a
    // single restore undoes both.
    if (!_programBeforeShift)
        _programBeforeShift = getShaderProgram();
    setShaderProgram(program);
}

}  // namespace kro::Graphics
