#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Base/Geometry.h"
#include "Engine/Graphics/GpuResource.h"

namespace engine {

/// The standard vertex shader ("a_position" 0, "a_color" 1, "a_texCoord" 2) with a fragment shader in GLSL ES 1.00.
/// That states its own precision, and may declare and use:
///
///     varying vec4 v_fragmentColor;  // the node's colour, premultiplied by its opacity
///     varying vec2 v_texCoord;
///     uniform sampler2D u_texture;
class ShaderProgram final : public GpuResource {
public:
    enum Attribute : unsigned { kPosition, kColor, kTexCoord };

    explicit ShaderProgram(std::string fragmentSource) : _fragmentSource(std::move(fragmentSource)) {}

    /// Null, and logged, when there is a context and the source does not compile in it.
    static Ref<ShaderProgram> create(std::string_view fragmentSource);
    /// Texture times colour.
    static ShaderProgram& standard();

    /// Sets an `ivec3` for all that is drawn with the program; a name that it does not use is ignored.
    void setUniform(std::string_view name, int x, int y, int z);

    /// For the renderer. False when the program cannot be built.
    bool use(const Transform& worldToClip);

private:
    ~ShaderProgram() override;

    bool build();
    void unload() override;

    std::string _fragmentSource;
    std::map<std::string, std::array<int, 3>> _uniforms;
    unsigned _name = 0;
    int _projectionLocation = -1;
    bool _uniformsStale = false;
    bool _broken = false;
};

}  // namespace engine
