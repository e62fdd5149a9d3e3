#include "Around/Bridge/CSysUtil.h"

#include <utility>

#include "Around/Bridge/JniCalls.h"
#include "Around/Bridge/TCAgentHelper.h"
#include "Engine/Base/Log.h"

namespace kro::Game::Around::Jni {
namespace {

namespace java = engine::java;
namespace log = engine::log;

constexpr std::size_t kShortestIdentity = 3;

bool s_bEnableStat = false;

java::Value text(CSysUtil::NullableText value) {
    return value ? java::Value(std::string(*value)) : java::Value();
}

bool call(std::string_view name, std::string_view signature, std::initializer_list<java::Value> arguments) {
    return java::call(methodOfObject(CSysUtil::kJavaClass, name, signature), arguments).has_value();
}

bool askText(std::string_view method, std::string& result) {
    return JNI_CallVoidMethodReturnString(CSysUtil::kJavaClass, method, result);
}

bool askFlag(std::string_view method) {
    bool result = false;
    JNI_CallVoidMethodReturnBoolean(CSysUtil::kJavaClass, method, result);
    return result;
}

int askNumber(std::string_view method, int fallback) {
    JNI_CallVoidMethodReturnInt(CSysUtil::kJavaClass, method, fallback);
    return fallback;
}

/// Identities double as passwords, so the log only tells whether there was one.
bool askIdentity(std::string_view operation, std::string_view method, std::string& result) {
    log::info(operation, "...");
    std::string answer;
    const bool usable = askText(method, answer) && answer.size() >= kShortestIdentity;
    if (usable) {
        result = std::move(answer);
        log::info(operation, ':');
    }
    CSysUtil::TCAgentEvent(engine::concat("Sys_", operation), usable ? "Success" : "Fail");
    return usable;
}

}  // namespace

bool CSysUtil::TCAgentEvent(std::string_view id) {
    log::info("TCAgentEvent:", id);
    return JNI_CallStringMethodReturnVoid(kJavaClass, "TCAgentEvent", id);
}

bool CSysUtil::TCAgentEvent(std::string_view id, std::string_view label) {
    log::info("TCAgentEvent:", id, ',', label);
    return call("TCAgentEvent", "(Ljava/lang/String;Ljava/lang/String;)V", {text(id), text(label)});
}

bool CSysUtil::TCAgentEvent(std::string_view id, std::string_view label, const TCAgentHelper& values) {
    log::info("TCAgentEvent:", id, ',', label);
    log::info("Num:", values.values().records.size());
    return call("TCAgentEvent", "(Ljava/lang/String;Ljava/lang/String;[Lcn/morvu/kro/JniTCAgentVal;)V",
                {text(id), text(label), values.values()});
}

void CSysUtil::EnableStat() {
    if (!std::exchange(s_bEnableStat, true))
        JNI_CallIntMethodReturnVoid(kJavaClass, "enableStat", 1);
}

void CSysUtil::SetJPushAlias(std::string_view alias) {
    log::info("SetJPushAlias...");
    JNI_CallStringMethodReturnVoid(kJavaClass, "setJPushAlias", alias);
}

bool CSysUtil::UMeng_Feedback() {
    return JNI_CallVoidMethodReturnVoid(kJavaClass, "UMeng_Feedback");
}

bool CSysUtil::UMeng_Share(int platform, std::string_view a, std::string_view b, std::string_view c,
                           std::string_view d) {
    log::info("UMeng_Share");
    return call("UMeng_Share", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                {platform, text(a), text(b), text(c), text(d)});
}

bool CSysUtil::GetMobileID(std::string& id) {
    return askIdentity("GetMobileID", "getMobileID", id);
}

bool CSysUtil::GetPhoneNumber(std::string& number) {
    return askIdentity("GetPhoneNumber", "getPhoneNumber", number);
}

bool CSysUtil::GetIMSI(std::string& imsi) {
    return askIdentity("GetIMSI", "getIMSI", imsi);
}

bool CSysUtil::GetPackageName(std::string& name) {
    return askText("getPackageName", name);
}

bool CSysUtil::GetVersionName(std::string& name) {
    return askText("getVersionName", name);
}

bool CSysUtil::GetApplicationMetaData(std::string_view key, std::string& value) {
    return JNI_CallStringMethodReturnString(kJavaClass, "getApplicationMetaData", key, value);
}

bool CSysUtil::GetBuildModel(std::string& model) {
    return askText("getBuildModel", model);
}

bool CSysUtil::GetBuildManufacturer(std::string& maker) {
    return askText("getBuildManufacturer", maker);
}

int CSysUtil::GetSystemAvaialbeMemorySize() {
    return askNumber("getSystemAvaialbeMemorySize", 0);
}

bool CSysUtil::LanuchBrowser(std::string_view url) {
    return JNI_CallStringMethodReturnVoid(kJavaClass, "lanuchBrowser", url);
}

bool CSysUtil::Restart() {
    return JNI_CallVoidMethodReturnVoid(kJavaClass, "Reload");
}

bool CSysUtil::IsNetworkConnected() {
    return askFlag("isNetworkConnected");
}

bool CSysUtil::IsWifiConnected() {
    return askFlag("isWifiConnected");
}

bool CSysUtil::IsMobileConnected() {
    return askFlag("isMobileConnected");
}

int CSysUtil::GetConnectedType() {
    return askNumber("getConnectedType", -1);
}

bool CSysUtil::ShowDialog(std::string_view title, std::string_view message, NullableText button1, NullableText button2,
                          NullableText button3, NullableText id, bool cancelable) {
    log::info("ShowDialog:", title, ',', message);
    return call("showDialog",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                "Ljava/lang/String;Z)V",
                {text(title), text(message), text(button1), text(button2), text(button3), text(id), cancelable});
}

bool CSysUtil::ShowDialog(std::string_view title, std::string_view message, std::string_view button, bool cancelable) {
    return ShowDialog(title, message, button, {}, {}, {}, cancelable);
}

bool CSysUtil::IsSDCardMounted() {
    return askFlag("isSDCardMounted");
}

bool CSysUtil::GetExternalStorageDirectory(std::string& folder) {
    return askText("getExternalStorageDirectory", folder);
}

bool CSysUtil::GetCacheDir(std::string& folder) {
    return askText("getCacheDir", folder);
}

bool CSysUtil::GetExternalCacheDir(std::string& folder) {
    return askText("getExternalCacheDir", folder);
}

bool CSysUtil::GetFilesDir(std::string& folder) {
    return askText("getFilesDir", folder);
}

}  // namespace kro::Game::Around::Jni
