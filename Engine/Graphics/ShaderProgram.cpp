/*
 * Links a given fragment shader with the fixed vertex shader and makes the program current for
 * drawing. The build happens in create() when there is a context, and otherwise at the first
 * use(). Uniform values are remembered on the CPU and sent by use(), so they survive an unload and
 * a rebuild.
 */
#include "Engine/Graphics/ShaderProgram.h"

#include <GLES2/gl2.h>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/Renderer.h"

namespace engine {
namespace {

constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;  // scale in xy, offset in zw
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
})";

// Medium precision cannot address every pixel of a large atlas.
constexpr const char* kStandardFragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
})";

template <class GetLog>
std::string messagesOf(GLuint object, GetLog getLog) {
    // Zero-filled, so a log that writes nothing reads as an empty string. Longer messages are cut
    // at 1023 characters.
    std::array<char, 1024> text{};
    getLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

/// Gives the compiler's messages.
std::string attachShader(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    std::string messages = messagesOf(shader, glGetShaderInfoLog);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here, and goes when the program is deleted.
    glDeleteShader(shader);
    return messages;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    unload();
}

Ref<ShaderProgram> ShaderProgram::create(std::string_view fragmentSource) {
    auto program = make<ShaderProgram>(std::string(fragmentSource));
    // Without a context the program is returned unbuilt, and its source is first compiled in
    // use().
    return !Renderer::hasContext() || program->build() ? program : nullptr;
}

ShaderProgram& ShaderProgram::standard() {
    static auto& program = *new ShaderProgram(kStandardFragmentSource);
    return program;
}

void ShaderProgram::setUniform(std::string_view name, int x, int y, int z) {
    _uniforms[std::string(name)] = {x, y, z};
    // Uniforms can only be set on the program that is current, so the value waits for the next
    // use().
    _uniformsStale = true;
}

bool ShaderProgram::use(const Transform& worldToClip) {
    // A program that failed to compile or link is not tried again until unload() clears the mark.
    // If GL gave no program name at all, the mark stays unset and the next use tries again.
    if (_broken || (_name == 0 && !build()))
        return false;
    glUseProgram(_name);
    // Only scale and offset are passed on, so the transform must be free of rotation and skew.
    glUniform4f(_projectionLocation, worldToClip.a, worldToClip.d, worldToClip.tx, worldToClip.ty);
    if (std::exchange(_uniformsStale, false)) {
        for (const auto& [name, value] : _uniforms)
            glUniform3iv(glGetUniformLocation(_name, name.c_str()), 1, value.data());
    }
    return true;
}

bool ShaderProgram::build() {
    _name = glCreateProgram();
    if (_name == 0)
        return false;
    std::string messages = attachShader(_name, GL_VERTEX_SHADER, kVertexSource);
    messages += attachShader(_name, GL_FRAGMENT_SHADER, _fragmentSource.c_str());
    // Bindings take effect when the program is linked, so they have to come before that. They
    // match the fixed attribute numbers that the renderer feeds.
    glBindAttribLocation(_name, kPosition, "a_position");
    glBindAttribLocation(_name, kColor, "a_color");
    glBindAttribLocation(_name, kTexCoord, "a_texCoord");
    glLinkProgram(_name);

    GLint linked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &linked);
    _broken = linked == GL_FALSE;
    if (_broken) {
        log::error("cannot build a shader program: ", messages, messagesOf(_name, glGetProgramInfoLog));
        return false;
    }
    _projectionLocation = glGetUniformLocation(_name, "u_projection");
    // A newly linked program starts with its uniforms at zero, so all remembered values have to be
    // sent again.
    _uniformsStale = true;
    return true;
}

// Goes back to the unbuilt state but keeps the source and the uniform values, from which the next
// use() can build anew.
void ShaderProgram::unload() {
    if (_name != 0)
        glDeleteProgram(_name);
    _name = 0;
    _broken = false;
}

}  // namespace engine
