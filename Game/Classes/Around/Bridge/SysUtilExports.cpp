/*
 * Receives calls from the Java classes SysUtil and UIHandler and passes them on to the static
 * handlers of CSysUtil. The virtual machine finds each function by its exported name, so renaming
 * a package, class or method on either side breaks the link. Numbers go through unchanged, and
 * strings are converted by JavaText.
 */
#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/JavaText.h"

using kro::Game::Around::Jni::CSysUtil;
using kro::Game::Around::Jni::JavaText;

extern "C" {

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_OnPickImageFromCamera(JNIEnv* env, jclass, jint result, jstring file) {
    // The JavaText temporary lives until the call ends, so the handler must copy the text if it
    // wants to keep it. A null file arrives as a null pointer.
    CSysUtil::OnPickImageFromCamera(result, JavaText(env, file).orNull());
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_OnPickPhotoFromGallery(JNIEnv* env, jclass, jint result,
                                                                        jstring file) {
    CSysUtil::OnPickPhotoFromGallery(result, JavaText(env, file).orNull());
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_OnCropImage(JNIEnv* env, jclass, jint result, jstring file) {
    CSysUtil::OnCropImage(result, JavaText(env, file).orNull());
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_nativePause(JNIEnv*, jclass) {
    CSysUtil::nativePause();
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_nativeResume(JNIEnv*, jclass) {
    CSysUtil::nativeResume();
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_OnNetworkStatus(JNIEnv*, jclass, jint status) {
    CSysUtil::OnNetworkStatus(status);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_OnUserInteractionTimeout(JNIEnv*, jclass) {
    CSysUtil::OnUserInteractionTimeout();
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_SysUtil_OnUMShare(JNIEnv*, jclass, jint result) {
    CSysUtil::OnUMShare(result);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_UIHandler_OnDialogButton(JNIEnv* env, jclass, jstring id, jint button) {
    // A null id arrives as "", so this handler gets no null pointer.
    CSysUtil::OnDialogButton(JavaText(env, id).orEmpty(), button);
}

}  // extern "C"
