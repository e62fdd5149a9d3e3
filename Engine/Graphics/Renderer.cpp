/*
 * Collects quads in memory and hands each run of equal material to GL as one draw call. A pass
 * starts with begin(), which sets the transforms and clears the surface. Quads then gather as
 * world-space vertices until a change of material or clip, a full buffer or end() flushes them.
 * Flushing counts the batch and, when rasterising, sets up the GL state and draws.
 */
#include "Engine/Graphics/Renderer.h"

#include <algorithm>
#include <cmath>

#include <GLES2/gl2.h>

namespace engine {
namespace {

// Two triangles that share the diagonal from bottom right to top left, both counterclockwise. The
// second quad in the buffer uses the same pattern moved up by 4: 4, 5, 6, 7, 6, 5.
constexpr std::array<std::uint16_t, 6> kQuadIndices{0, 1, 2, 3, 2, 1};
constexpr std::size_t kCorners = 4;
constexpr std::size_t kFirstCapacity = 64;
// As many as 16-bit indices can address.
constexpr std::size_t kMaxQuads = 0x10000 / kCorners;

// Integer division rounds down: a red of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
Color4 premultiplied(Color4 color) {
    if (color.a == 255)
        return color;
    const auto scaled = [&](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * color.a / 255); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

Texture& whiteTexture() {
    static auto& texture = *new Texture({1, 1}, [] { return Image(1, 1, Color4{}); });
    return texture;
}

// The clamp keeps far-off coordinates within what a GLint can hold before the cast.
GLint toPixel(float coordinate) {
    constexpr float kFarOut = 1e6f;
    return static_cast<GLint>(std::lround(std::clamp(coordinate, -kFarOut, kFarOut)));
}

}  // namespace

// Keeps the outer clip for the destructor to put back, so nested clips have to end in the reverse
// order of their creation.
Renderer::Clip::Clip(Renderer& renderer, const Rect& worldRect) : _renderer(renderer), _outer(renderer._clip) {
    renderer.setClip(_outer ? _outer->intersection(worldRect) : worldRect);
}

Renderer::Clip::~Clip() {
    _renderer.setClip(_outer);
}

Renderer& Renderer::shared() {
    static auto& renderer = *new Renderer;
    return renderer;
}

bool Renderer::hasContext() {
    // GL gives a null version string when no context is current.
    return glGetString(GL_VERSION) != nullptr;
}

Image Renderer::readPixels(int width, int height) {
    Image image(width, height);
    // At four bytes a pixel each row is a multiple of the default pack alignment of 4, so the rows
    // arrive without padding. The loop below swaps rows from the outside in; of five rows, 0 and 4
    // then 1 and 3 change places and row 2 stays.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    // GL counts rows from the bottom.
    for (int y = 0; y < height / 2 && width > 0; ++y)
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + width, &image.at(0, height - 1 - y));
    return image;
}

void Renderer::begin(Size pixels, Size points, Color4 background) {
    _drawCalls = 0;
    _quadCount = 0;
    // Maps the origin to (-1, -1) and the far corner to (1, 1). With a width of 480 points, x =
    // 240 gives 240 * 2 / 480 - 1 = 0, the middle.
    _worldToClip = {2 / points.width, 0, 0, 2 / points.height, -1, -1};
    _worldToPixels = Transform::scaling(pixels.width / points.width, pixels.height / points.height);
    if (!_rasterising)
        return;
    const auto unit = [](std::uint8_t channel) { return static_cast<float>(channel) / 255; };
    glViewport(0, 0, toPixel(pixels.width), toPixel(pixels.height));
    // The scissor also limits glClear, so one left on by an earlier clip would leave part of the
    // surface uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glClearColor(unit(background.r), unit(background.g), unit(background.b), unit(background.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::drawQuad(const Quad& quad, const Transform& toWorld, Color4 color, Material material) {
    // Another program may well ignore the colour.
    if (color.a == 0 && !material.program)
        return;
    // Replaced before the comparison below, so that setting or ending an override splits the batch
    // without a flush of its own.
    if (_blend)
        material.blend = *_blend;
    if (material != _material) {
        // The waiting quads belong to the old material and must go out before it is overwritten.
        flush();
        _material = material;
    }
    // Also true for the very first quad, when both sides are 0. Making room may flush and reset
    // the count, so the slot is worked out only afterwards.
    if (_quadCount * kCorners == _vertices.size())
        makeRoom();

    color = premultiplied(color);
    Vertex* vertices = &_vertices[_quadCount++ * kCorners];
    for (std::size_t corner = 0; corner < kCorners; ++corner)
        vertices[corner] = {toWorld.apply(quad.corners[corner]), quad.texCoords[corner], color};
}

void Renderer::makeRoom() {
    if (_quadCount == kMaxQuads) {
        flush();
        return;
    }
    // Grows 64, 128, 256 and so on up to 16384 quads, whose last vertex has the index 65535.
    // Indices depend only on a quad's place, so they are appended once for the new places and kept
    // across flushes.
    const std::size_t capacity = std::clamp(_quadCount * 2, kFirstCapacity, kMaxQuads);
    _vertices.resize(capacity * kCorners);
    for (std::size_t quad = _quadCount; quad < capacity; ++quad) {
        for (const std::uint16_t corner : kQuadIndices)
            _indices.push_back(static_cast<std::uint16_t>(quad * kCorners + corner));
    }
}

void Renderer::setClip(const std::optional<Rect>& clip) {
    // Quads drawn so far must still be cut by the old clip.
    flush();
    _clip = clip;
}

void Renderer::flush() {
    if (_quadCount == 0)
        return;
    if (_rasterising)
        submit();
    ++_drawCalls;
    _quadCount = 0;
}

// Sets all the state that it needs, so passes can nest and nothing has to be restored after a lost context.
void Renderer::submit() {
    // If the program cannot be used, the batch is dropped, though flush() still counts it.
    if (!(_material.program ? *_material.program : ShaderProgram::standard()).use(_worldToClip))
        return;
    (_material.texture ? *_material.texture : whiteTexture()).bind();
    glEnable(GL_BLEND);
    glBlendFunc(static_cast<GLenum>(_material.blend.source), static_cast<GLenum>(_material.blend.destination));

    if (_clip) {
        const Rect box = _worldToPixels.apply(*_clip);
        const GLint left = toPixel(box.minX());
        const GLint bottom = toPixel(box.minY());
        glEnable(GL_SCISSOR_TEST);
        // The size is the difference of the rounded edges, not a rounded size. A box from 10.4 to
        // 20.6 covers 10 to 21, which is 11 pixels, where rounding 10.2 would give 10.
        glScissor(left, bottom, toPixel(box.maxX()) - left, toPixel(box.maxY()) - bottom);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    // The attributes point straight into the vertex array in memory, so it must not be resized
    // before the draw call below. Byte colours are normalised, which turns 255 into 1.0.
    const auto feed = [](GLuint attribute, GLint count, GLenum type, const void* first) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, /*normalized=*/type != GL_FLOAT, sizeof(Vertex), first);
    };
    feed(ShaderProgram::kPosition, 2, GL_FLOAT, &_vertices[0].position);
    feed(ShaderProgram::kTexCoord, 2, GL_FLOAT, &_vertices[0].texCoord);
    feed(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, &_vertices[0].color);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_quadCount * kQuadIndices.size()), GL_UNSIGNED_SHORT,
                   _indices.data());
}

}  // namespace engine
