/*
 * Receives the login and logout answers of the channel SDKs from Java and hands them to the
 * matching C++ channel object. Most exports go through deliver, which drops answers that no
 * current channel can take. Channels whose Java class reports through a single callback go through
 * deliverByType first, which picks the handler from a type number. The Tencent exports and the
 * platform check call static functions directly, without those tests.
 */
#include "Around/AppGlobal.h"
#include "Around/Bridge/JavaText.h"
#include "Around/Channel/Channels.h"
#include "Around/Channel/TencentLogin.h"

using namespace KVTR;
using kro::Game::Around::Jni::JavaText;
using kro::Game::Around::third::CTencentAgent;
using kro::Game::Around::third::TencentChannel;

namespace {

/// An answer that comes before the launch, or for another channel than the chosen one, is ignored.
template <class Channel, class Handler>
void deliver(Handler handler, JNIEnv* env, jint code, jstring text) {
    // The launch test comes first, so shared() is not asked before AppGlobal exists. The text is
    // converted only once a channel is found, and its pointer is valid only until the handler
    // returns.
    if (Channel* channel = AppGlobal::s_inst ? Channel::shared() : nullptr)
        (channel->*handler)(code, JavaText(env, text).orNull());
}

// Type 0 goes to OnLogin and 2 to OnLogout; another number, such as 1, is dropped without a log.
// `result` is passed on as the handler's code and plays no part in the choice.
template <class Channel>
void deliverByType(JNIEnv* env, jint type, jint result, jstring text) {
    enum { kLogin = 0, kLogout = 2 };
    if (type == kLogin || type == kLogout)
        deliver<Channel>(type == kLogin ? &SdkChannel::OnLogin : &SdkChannel::OnLogout, env, result, text);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_cn_morvu_kro_I360_OnLogin(JNIEnv* env, jclass, jint code, jstring text) {
    // The handler is a member of the base class SdkChannel; a pointer to it can be applied to any
    // channel derived from that class.
    deliver<KVTR360Channel>(&SdkChannel::OnLogin, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_I360_OnGetUserInfo(JNIEnv* env, jclass, jint code, jstring text) {
    // This channel's row asks for a ticket, so the text here is something to exchange for the user
    // id, not the id itself.
    deliver<KVTR360Channel>(&TicketChannel::OnGetUserInfo, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_I360_OnLogout(JNIEnv* env, jclass, jint code, jstring text) {
    deliver<KVTR360Channel>(&SdkChannel::OnLogout, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IGfan_OnLogIn(JNIEnv* env, jclass, jint code, jstring text) {
    // OnLogIn and OnLogin are different handlers that differ only in one capital. This one expects
    // a JSON object with a "userId", as the channel's row states; OnLogin expects the bare user
    // id.
    deliver<KVTRGfanChannel>(&SdkChannel::OnLogIn, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IGfan_OnLogout(JNIEnv* env, jclass, jint code, jstring text) {
    deliver<KVTRGfanChannel>(&SdkChannel::OnLogout, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IWdj_OnLogIn(JNIEnv* env, jclass, jint code, jstring text) {
    // Takes JSON too, so it must keep the capital I.
    deliver<KVTRWdjChannel>(&SdkChannel::OnLogIn, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IWdj_OnLogout(JNIEnv* env, jclass, jint code, jstring text) {
    deliver<KVTRWdjChannel>(&SdkChannel::OnLogout, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IKuaiWan_OnGetUserInfo(JNIEnv* env, jclass, jint code, jstring text) {
    // Login for this channel arrives here as a ticket; it has no separate login export.
    deliver<KVTRKuaiWanChannel>(&TicketChannel::OnGetUserInfo, env, code, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IKuaiWan_OnLogout(JNIEnv* env, jclass, jint code, jstring text) {
    deliver<KVTRKuaiWanChannel>(&SdkChannel::OnLogout, env, code, text);
}

JNIEXPORT jboolean JNICALL Java_cn_morvu_kro_IKuaiWan_checkIsDefaultPlatform(JNIEnv*, jclass) {
    // Answers Java directly and needs no channel object, so Java gets a result even before the
    // launch.
    return KVTRKuaiWanChannel::checkIsDefaultPlatform();
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IXiaoMi_onCCallbackFunction(JNIEnv* env, jclass, jint type, jint result,
                                                                     jstring text) {
    // `type` selects the handler and `result` is the SDK's code; swapping them would still
    // compile, as both are jint.
    deliverByType<KVTRIXiaoMiChannel>(env, type, result, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IAndroid91_onCCallbackFunction(JNIEnv* env, jclass, jint type, jint result,
                                                                        jstring text) {
    deliverByType<KVTRIAndroid91Channel>(env, type, result, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_ILinkTech_onCCallbackFunction(JNIEnv* env, jclass, jint type, jint result,
                                                                       jstring text) {
    deliverByType<KVTRILinkTechChannel>(env, type, result, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IHuaWei_onCCallbackFunction(JNIEnv* env, jclass, jint type, jint result,
                                                                     jstring text) {
    deliverByType<KVTRIHuaWeiChannel>(env, type, result, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IOpenIAB_onCCallbackFunction(JNIEnv* env, jclass, jint type, jint result,
                                                                      jstring text) {
    deliverByType<KVTRIOpenIABChannel>(env, type, result, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_IYiDongMM_onCCallbackFunction(JNIEnv* env, jclass, jint type, jint result,
                                                                       jstring text) {
    deliverByType<KVTRIYiDongMMChannel>(env, type, result, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_INormal_onCCallbackFunction(JNIEnv* env, jclass, jint type, jint result,
                                                                     jstring text) {
    deliverByType<KVTRINormalChannel>(env, type, result, text);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_TencentAgent_OnLoginComplete(JNIEnv* env, jclass, jint code, jstring oid,
                                                                      jstring nick, jstring head, jint sex) {
    // The three texts are converted separately, so any of them can be null while the others are
    // set. All three pointers last only until the call returns.
    CTencentAgent::OnLoginComplete(code, JavaText(env, oid).orNull(), JavaText(env, nick).orNull(),
                                   JavaText(env, head).orNull(), sex);
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_TencentChannel_OnLoginComplete(JNIEnv* env, jclass, jint code, jstring text) {
    // Shares its method name with the export above but belongs to another Java class and carries a
    // single text.
    TencentChannel::OnLoginComplete(code, JavaText(env, text).orNull());
}

}  // extern "C"
