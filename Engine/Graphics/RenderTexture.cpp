/*
 * Renders a node tree into a temporary GL texture and copies the result back into memory. The
 * guard object redirects GL on construction and puts back the outer framebuffer and viewport on
 * destruction, so the whole pass and the read-back happen within its lifetime.
 */
#include "Engine/Graphics/RenderTexture.h"

#include <GLES2/gl2.h>

#include "Engine/Graphics/Renderer.h"
#include "Engine/Nodes/Node.h"

namespace engine {
namespace {

/// Diverts drawing into a fresh texture while it lives.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_outerFramebuffer);
        glGetIntegerv(GL_VIEWPORT, _outerViewport.data());
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // The default minifying filter expects mipmaps, and this texture has a single level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    }

    ~OffscreenTarget() {
        // The outer framebuffer is bound again first, so that the temporary one is no longer in
        // use when it is deleted. The viewport has to follow because Renderer::begin() sets its
        // own.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_outerFramebuffer));
        const auto [x, y, width, height] = _outerViewport;
        glViewport(x, y, width, height);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_texture);
    }

    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool isUsable() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLint _outerFramebuffer = 0;
    std::array<GLint, 4> _outerViewport{};
    GLuint _texture = 0;
    GLuint _framebuffer = 0;
};

}  // namespace

bool RenderTexture::render(Node& node) {
    if (_width < 1 || _height < 1 || _width > Image::kMaxSide || _height > Image::kMaxSide)
        return false;
    const OffscreenTarget target(_width, _height);
    if (!target.isUsable()) {
        _image = Image(_width, _height);
        return false;
    }

    const Size size{static_cast<float>(_width), static_cast<float>(_height)};
    // A local renderer has its own batch, clip and draw call count, so this pass does not mix with
    // quads that wait in the shared one.
    Renderer renderer;
    renderer.begin(size, size, {0, 0, 0, 0});
    node.visit(renderer, {});
    renderer.end();
    // Reads from the framebuffer that is bound, so it has to come after end() has flushed the last
    // quads and before the target is destroyed.
    _image = Renderer::readPixels(_width, _height);
    return true;
}

}  // namespace engine
