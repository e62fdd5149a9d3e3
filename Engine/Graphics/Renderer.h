#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Base/Color.h"
#include "Engine/Graphics/Quad.h"
#include "Engine/Graphics/ShaderProgram.h"
#include "Engine/Graphics/Texture.h"

namespace engine {

/// What a quad is drawn with.
struct Material {
    Texture* texture = nullptr;        ///< Null is plain white.
    ShaderProgram* program = nullptr;  ///< Null is the standard one.
    BlendFunc blend;

    bool operator==(const Material&) const = default;
};

/// One pass of drawing into the framebuffer that is bound. Consecutive quads of one material become one draw call.
class Renderer {
public:
    /// Cuts what is drawn while it lives to a rectangle in world points, within any outer one.
    class Clip {
    public:
        Clip(Renderer& renderer, const Rect& worldRect);
        ~Clip();
        Clip(const Clip&) = delete;
        Clip& operator=(const Clip&) = delete;

    private:
        Renderer& _renderer;
        std::optional<Rect> _outer;
    };

    /// The renderer of the screen.
    static Renderer& shared();
    static bool hasContext();
    /// The lower left corner of the framebuffer that is bound.
    static Image readPixels(int width, int height);

    /// When off, everything is prepared and counted but GL is never called: for runs that need no pixels.
    bool isRasterising() const { return _rasterising; }
    void setRasterising(bool rasterising) { _rasterising = rasterising; }

    /// Clears a surface of `pixels` that shows the world from the origin to `points`.
    void begin(Size pixels, Size points, Color4 background);
    void drawQuad(const Quad& quad, const Transform& toWorld, Color4 color, Material material);
    void end() { flush(); }

    /// While set, this replaces the blend function of every material. Gives the previous one.
    std::optional<BlendFunc> overrideBlend(std::optional<BlendFunc> blend) { return std::exchange(_blend, blend); }

    /// Since the last `begin`.
    int getDrawCallCount() const { return _drawCalls; }

private:
    struct Vertex {
        Point position;
        Point texCoord;
        Color4 color;
    };

    void makeRoom();
    void setClip(const std::optional<Rect>& clip);
    void flush();
    void submit();

    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
    std::size_t _quadCount = 0;
    Material _material;
    std::optional<BlendFunc> _blend;
    std::optional<Rect> _clip;
    Transform _worldToClip;
    Transform _worldToPixels;
    int _drawCalls = 0;
    bool _rasterising = true;
};

}  // namespace engine
