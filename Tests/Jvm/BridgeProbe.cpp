// The native half of BridgeTest.java: it makes every call of the bridges, and reports what it hears back to Java.

#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/DeviceHelper.h"
#include "Around/Bridge/JniCalls.h"
#include "Around/Bridge/JniFields.h"
#include "Around/Bridge/TCAgentHelper.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Text.h"
#include "Engine/Platform/JniBridge.h"

namespace {

using namespace kro::Game::Around::Jni;

// Joins the pieces into one line behind "native " and hands it to Java's note, so that
// report("share ", 1) arrives as "native share 1".
template <class... Pieces>
void report(const Pieces&... pieces) {
    engine::java::call({"cn/morvu/kro/Calls", "note", "(Ljava/lang/String;)V"}, {engine::concat("native ", pieces...)});
}

void callSysUtil() {
    // One value of each kind that the helper takes, passed along with the third form of the event
    // below.
    TCAgentHelper values;
    values.AddString("s", "text");
    values.AddInt("i", 7);
    values.AddFloat("f", 0.5f);
    CSysUtil::TCAgentEvent("a");
    CSysUtil::TCAgentEvent("a", "b");
    CSysUtil::TCAgentEvent("a", "b", values);
    CSysUtil::EnableStat();
    CSysUtil::SetJPushAlias("alias");
    CSysUtil::UMeng_Feedback();
    CSysUtil::UMeng_Share(1, "a", "b", "c", "d");
    // The emoji lies outside the basic plane, where JNI's modified UTF-8 takes six bytes, as two
    // surrogates, and standard UTF-8 takes four. Text handed over without conversion would not
    // survive.
    CSysUtil::ShowDialog("村😀", "text", "button", true);
    CSysUtil::PickImageFromCamera("photo");
    CSysUtil::PickPhotoFromGallery("photo");
    CSysUtil::CropImage("from", "to");
    CSysUtil::LanuchBrowser("url");
    CSysUtil::Restart();
    JNI_CallVoidMethodReturnVoid(CSysUtil::kJavaClass, "nativeCrashed");

    std::string text;
    // The loop needs functions of one signature. A getter that takes more, such as the one for
    // meta data below, has to be called by itself.
    for (auto* ask : {CSysUtil::GetMobileID, CSysUtil::GetPhoneNumber, CSysUtil::GetIMSI, CSysUtil::GetPackageName,
                      CSysUtil::GetVersionName, CSysUtil::GetBuildModel, CSysUtil::GetBuildManufacturer,
                      CSysUtil::GetExternalStorageDirectory, CSysUtil::GetCacheDir, CSysUtil::GetExternalCacheDir,
                      CSysUtil::GetFilesDir})
        ask(text);
    for (auto* ask : {CSysUtil::IsSDCardMounted, CSysUtil::IsNetworkConnected, CSysUtil::IsWifiConnected,
                      CSysUtil::IsMobileConnected})
        ask();
    CSysUtil::GetApplicationMetaData("😀", text);
    // The getters share one text, so this shows what it holds after the last of them.
    report("results ", text, ' ', CSysUtil::GetConnectedType(), ' ', CSysUtil::GetSystemAvaialbeMemorySize(), ' ',
           CSysUtil::IsWifiConnected());
}

// The results are dropped here; what counts is that each call reaches Java with its arguments.
void callDeviceHelper() {
    DeviceHelper& device = *DeviceHelper::shared();
    device.getVersionCode();
    device.getVersionName();
    device.getDeviceVersion();
    device.getDeviceName();
    device.getDeviceId();
    device.getLanguage();
    device.getCountry();
    device.isWifiEnabled();
    device.getMetaData("key");
    device.getValue("key");
    device.setValue("key", "value");
    device.createShortCut();
    device.backToHome();
    device.openUrl("url");
    device.URLEncode("text");
    device.URLDecode("text");
}

// Only registers the callbacks. They report later, when Java delivers an answer, so nothing in
// them may refer to this function's locals.
void listenForAnswers() {
    const auto picture = [](const char* kind) {
        // The kind is captured as a pointer to a string literal, which outlives this function. The
        // path can be null, and is replaced before it is joined as text.
        return [kind](int result, const char* path) { report(kind, ' ', result, ' ', path ? path : "null"); };
    };
    CSysUtil::SetOnPickImageFromCamera(picture("camera"));
    CSysUtil::SetOnPickPhotoFromGallery(picture("gallery"));
    CSysUtil::SetOnCropImage(picture("crop"));
    CSysUtil::SetOnDialogButton([](std::string_view id, int button) { report("dialog ", id, ' ', button); });
    CSysUtil::SetOnNetworkStatus([](bool connected) { report("network ", connected); });
    CSysUtil::SetOnUserInteractionTimeout([] { report("idle"); });
    CSysUtil::SetOnShare([](int result) { report("share ", result); });
}

}  // namespace

extern "C" {

// The JVM calls this when it loads the library, before any native method can run. The bridge is
// static because its address stays installed after the return.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    static engine::java::JniBridge bridge(vm);
    engine::java::install(&bridge);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_cn_morvu_kro_BridgeTest_callEverything(JNIEnv*, jclass) {
    callSysUtil();
    callDeviceHelper();
    listenForAnswers();
    // A class that does not exist, a method that does not exist and a Java method of the test
    // itself. An exception left pending by one would spoil the JNI calls after it. As arguments
    // they may run in any order, but their results are reported in the order written.
    report("failures ", JNI_CallVoidMethodReturnVoid("no/such/Class", "Login"),
           JNI_CallVoidMethodReturnVoid(CSysUtil::kJavaClass, "noSuchMethod"),
           engine::java::call({"cn/morvu/kro/BridgeTest", "fail", "()V"}).has_value());

    // Far more than a frame's local references, were any left behind.
    for (int i = 0; i < 1000; ++i)
        DeviceHelper::shared()->getValue("key");
}

JNIEXPORT jboolean JNICALL Java_cn_morvu_kro_BridgeTest_isPaused(JNIEnv*, jclass) {
    return engine::Director::shared().isPaused();
}

// Reads three fields and writes each back doubled, so both directions show in one object: "ab", 3
// and 5 become "abab", 6 and 10. The large one needs 64 bits, as Java's long does.
JNIEXPORT void JNICALL Java_cn_morvu_kro_BridgeTest_doubleFields(JNIEnv* env, jclass type, jobject object) {
    std::string text;
    int small = 0;
    std::int64_t large = 0;
    JNI_GetStringField(env, type, object, "text", text);
    JNI_GetIntField(env, type, object, "small", small);
    JNI_GetLongField(env, type, object, "large", large);
    JNI_SetStringField(env, type, object, "text", text + text);
    JNI_SetIntField(env, type, object, "small", 2 * small);
    JNI_SetLongField(env, type, object, "large", 2 * large);
    JNI_SetFloatField(env, type, object, "missing", 1);
}

}  // extern "C"
