/*
 * Lets the Java side drive the game through JNI. Loading the library sets up the bridge, then the
 * folders and addresses are configured, the game is launched, and each render call runs one frame.
 * Launch, pause, resume and shutdown pass through Native, while touches, keys and text go straight
 * to the engine's shared objects.
 */
#include "Around/AppGlobal.h"
#include "Around/Bridge/JavaText.h"
#include "CrashReporter.h"
#include "Engine/Application/Director.h"
#include "Engine/Nodes/TextField.h"
#include "Engine/Platform/Files.h"
#include "NativeEntry.h"

using engine::Director;
using engine::TextField;
using kro::Game::Around::Jni::JavaText;
namespace Native = kro::Game::Native;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Static, so that the pointer handed to install stays valid after the load has returned.
    static engine::java::JniBridge bridge(vm);
    engine::java::install(&bridge);
    kro::Game::installCrashReporter();
    // The virtual machine refuses to load a library that answers with a version it does not
    // support.
    return JNI_VERSION_1_4;
}

/// Comes before `nativeInit`.
JNIEXPORT void JNICALL Java_cn_morvu_kro_GameRenderer_nativeConfigure(JNIEnv* env, jclass, jstring contentFolder,
                                                                      jstring writableFolder, jstring webUrl,
                                                                      jstring channelAccountUrl) {
    engine::files::setContentFolder(JavaText(env, contentFolder).orEmpty());
    engine::files::setWritableFolder(JavaText(env, writableFolder).orEmpty());
    AppGlobal::settings() = {JavaText(env, webUrl).orEmpty(), JavaText(env, channelAccountUrl).orEmpty()};
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    // May come again with a new surface; Native::init returns early while a GL view exists, so the
    // new size is then ignored.
    Native::init({static_cast<float>(width), static_cast<float>(height)});
}

/// False once the game has quit.
JNIEXPORT jboolean JNICALL Java_cn_morvu_kro_GameRenderer_nativeRender(JNIEnv*, jclass) {
    // The frame runs before the question, so a quit during it is reported by the same call.
    Director::shared().runFrame();
    return !Director::shared().hasEnded();
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    Native::pause();
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    Native::resume();
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameRenderer_nativeShutDown(JNIEnv*, jclass) {
    Native::shutDown();
}

/// The phases are 0 began, 1 moved, 2 ended and 3 cancelled; the point is a pixel, from the top left.
JNIEXPORT void JNICALL Java_cn_morvu_kro_GameInput_nativeTouch(JNIEnv*, jclass, jint phase, jint finger, jfloat x,
                                                               jfloat y) {
    // A number outside the enumeration, such as -1 or 4, is dropped before the cast could turn it
    // into a phase that no handler knows.
    if (phase >= 0 && phase <= static_cast<jint>(engine::TouchPhase::Cancelled))
        engine::GLView::shared().handleTouch(static_cast<engine::TouchPhase>(phase), finger, {x, y});
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameInput_nativeBackKey(JNIEnv*, jclass) {
    Director::shared().keyDispatcher().dispatch(engine::Key::Back);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameInput_nativeMenuKey(JNIEnv*, jclass) {
    Director::shared().keyDispatcher().dispatch(engine::Key::Menu);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameInput_nativeInsertText(JNIEnv* env, jclass, jstring text) {
    // Text that arrives when no field has the focus is dropped.
    if (const engine::Ref<TextField> field = TextField::focused())
        field->insertText(JavaText(env, text).orEmpty());
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_GameInput_nativeDeleteBackward(JNIEnv*, jclass) {
    if (const engine::Ref<TextField> field = TextField::focused())
        field->deleteBackward();
}

}  // extern "C"
