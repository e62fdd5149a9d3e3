// What a GLSurfaceView gives its renderer thread: a current GL ES 2.0 context with a surface of the view's size. Here
// it is an off-screen pbuffer, so that Java can drive the game's library with no window, and read back what it drew.

#include <array>
#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

namespace {

struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

Context current;

void fail(JNIEnv* env, const char* what) {
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), what);
}

/// Mesa's platform that needs no display server comes first; the default display is the fallback.
EGLDisplay openDisplay() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            const EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                return display;
        }
    }
    const EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

const char* makeCurrent(int width, int height) {
    current.display = openDisplay();
    if (current.display == EGL_NO_DISPLAY)
        return "no EGL display";
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return "no GL ES in EGL";

    constexpr std::array configAttributes{EGL_SURFACE_TYPE,
                                          EGL_PBUFFER_BIT,
                                          EGL_RENDERABLE_TYPE,
                                          EGL_OPENGL_ES2_BIT,
                                          EGL_RED_SIZE,
                                          8,
                                          EGL_GREEN_SIZE,
                                          8,
                                          EGL_BLUE_SIZE,
                                          8,
                                          EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(current.display, configAttributes.data(), &config, 1, &found) || found == 0)
        return "no pbuffer configuration for GL ES 2";

    const std::array surfaceAttributes{EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    current.surface = eglCreatePbufferSurface(current.display, config, surfaceAttributes.data());
    if (current.surface == EGL_NO_SURFACE)
        return "cannot make a pbuffer";
    constexpr std::array contextAttributes{EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    current.context = eglCreateContext(current.display, config, EGL_NO_CONTEXT, contextAttributes.data());
    if (current.context == EGL_NO_CONTEXT)
        return "cannot make a GL ES 2 context";
    if (!eglMakeCurrent(current.display, current.surface, current.surface, current.context))
        return "cannot make the context current";
    return nullptr;
}

}  // namespace

extern "C" {

/// Makes a context current on the calling thread, as the renderer thread has one before its surface is reported.
JNIEXPORT void JNICALL Java_cn_morvu_kro_GlContext_makeCurrent(JNIEnv* env, jclass, jint width, jint height) {
    if (const char* failure = makeCurrent(width, height))
        fail(env, failure);
}

/// The surface's pixels as RGBA bytes, bottom row first.
JNIEXPORT jbyteArray JNICALL Java_cn_morvu_kro_GlContext_readPixels(JNIEnv* env, jclass, jint width, jint height) {
    const jsize size = width * height * 4;
    jbyteArray pixels = env->NewByteArray(size);
    if (!pixels)
        return nullptr;
    void* bytes = env->GetPrimitiveArrayCritical(pixels, nullptr);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    env->ReleasePrimitiveArrayCritical(pixels, bytes, 0);
    return pixels;
}

/// What the view does when its surface goes: the context is released from the thread and destroyed.
JNIEXPORT void JNICALL Java_cn_morvu_kro_GlContext_release(JNIEnv*, jclass) {
    if (current.display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(current.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(current.display, current.context);
    eglDestroySurface(current.display, current.surface);
    eglTerminate(current.display);
    current = {};
}

}  // extern "C"
