/*
 * Wraps the static description of one Java class in typed C++ calls. Each method pairs a constant
 * holding the Java name and signature with one of three routes: cached for values kept in a field,
 * mapText for text that depends on an argument, and a plain call for actions. The first use of
 * shared() builds the one instance and logs which Java methods exist. That check is only a report,
 * and later calls do not depend on it.
 */
#include "Around/Bridge/DeviceHelper.h"

#include <array>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Java.h"

namespace {

namespace java = engine::java;

// Fixes the class path, so a constant needs only a name and a signature. The signature must match
// the Java declaration exactly, return type included, since JNI looks methods up by both.
constexpr java::Method method(std::string_view name, std::string_view signature) {
    return {"cn/morvu/kro/DeviceHelper", name, signature};
}

constexpr std::string_view kGivesText = "()Ljava/lang/String;";
constexpr std::string_view kMapsText = "(Ljava/lang/String;)Ljava/lang/String;";

constexpr auto kGetVersionCode = method("getVersionCode", "()I");
constexpr auto kGetVersionName = method("getVersionName", kGivesText);
constexpr auto kIsWifiEnabled = method("isWifiEnabled", "()I");
constexpr auto kGetValue = method("getValue", kMapsText);
constexpr auto kSetValue = method("setValue", "(Ljava/lang/String;Ljava/lang/String;)V");
constexpr auto kGetMetaData = method("getMetaData", kMapsText);
constexpr auto kCreateShortCut = method("createShortCut", "()V");
constexpr auto kGetDeviceVersion = method("getDeviceVersion", kGivesText);
constexpr auto kGetDeviceName = method("getDeviceName", kGivesText);
constexpr auto kGetDeviceId = method("getDeviceId", kGivesText);
constexpr auto kGetLanguage = method("getLanguage", kGivesText);
constexpr auto kGetCountry = method("getCountry", kGivesText);
constexpr auto kBackToHome = method("backToHome", "()V");
constexpr auto kOpenUrl = method("openUrl", "(Ljava/lang/String;)V");
constexpr auto kUrlEncode = method("URLEncode", kMapsText);
constexpr auto kUrlDecode = method("URLDecode", kMapsText);

// Read only by init. A method left out here can still be called, but its absence would not be
// logged.
constexpr std::array kMethods{kGetVersionCode, kGetVersionName, kIsWifiEnabled,  kGetValue,
                              kSetValue,       kGetMetaData,    kCreateShortCut, kGetDeviceVersion,
                              kGetDeviceName,  kGetDeviceId,    kGetLanguage,    kGetCountry,
                              kBackToHome,     kOpenUrl,        kUrlEncode,      kUrlDecode};

// `notRead` is both the mark of an unfilled cache and the fallback when Java gives nothing. With a
// mark of 0, an answer of 7 is stored and returned from then on; no answer leaves 0, so the next
// call asks Java again. An answer equal to the mark is likewise asked for again.
template <class T>
T cached(const java::Method& getter, T& cache, const T& notRead = {}) {
    if (cache == notRead)
        cache = java::callFor<T>(getter).value_or(notRead);
    return cache;
}

// Not cached, since the result depends on `text`. A failed call and an empty answer look the same
// to the caller.
std::string mapText(const java::Method& mapping, const std::string& text) {
    return java::callFor<std::string>(mapping, {text}).value_or("");
}

}  // namespace

DeviceHelper* DeviceHelper::shared() {
    // Built on the first call, which also runs init, and owned here, so callers must not delete
    // the pointer.
    static DeviceHelper instance;
    return &instance;
}

void DeviceHelper::init() {
    engine::log::info("start load DeviceHelper functions");
    int found = 0;
    for (const java::Method& each : kMethods) {
        if (java::has(each))
            ++found;
        else
            engine::log::info("Failed to get function ", each.name);
    }
    // With no method found at all, the class itself is taken to be missing.
    if (found == 0)
        engine::log::info("Failed to get class");
    else
        engine::log::info("DeviceHelper functions count: ", found);
}

int DeviceHelper::getVersionCode() {
    return cached(kGetVersionCode, _versionCode, kNoVersionCode);
}

std::string DeviceHelper::getVersionName() {
    return cached(kGetVersionName, _versionName);
}

std::string DeviceHelper::getDeviceVersion() {
    return cached(kGetDeviceVersion, _deviceVersion);
}

std::string DeviceHelper::getDeviceName() {
    return cached(kGetDeviceName, _deviceName);
}

std::string DeviceHelper::getDeviceId() {
    return cached(kGetDeviceId, _deviceId);
}

std::string DeviceHelper::getLanguage() {
    return cached(kGetLanguage, _language);
}

std::string DeviceHelper::getCountry() {
    return cached(kGetCountry, _country);
}

int DeviceHelper::isWifiEnabled() {
    // The mark is -1 rather than 0, so an answer of 0 counts as read.
    return cached(kIsWifiEnabled, _wifiState, kNoWifiState);
}

std::string DeviceHelper::getMetaData(const std::string& key) const {
    return mapText(kGetMetaData, key);
}

std::string DeviceHelper::getValue(const std::string& key) const {
    return mapText(kGetValue, key);
}

void DeviceHelper::setValue(const std::string& key, const std::string& value) const {
    // The outcome of the call is dropped, so the caller cannot tell whether the value was stored.
    java::call(kSetValue, {key, value});
}

void DeviceHelper::createShortCut() const {
    java::call(kCreateShortCut);
}

void DeviceHelper::backToHome() const {
    java::call(kBackToHome);
}

void DeviceHelper::openUrl(const std::string& url) const {
    java::call(kOpenUrl, {url});
}

std::string DeviceHelper::URLEncode(const std::string& text) const {
    return mapText(kUrlEncode, text);
}

std::string DeviceHelper::URLDecode(const std::string& text) const {
    return mapText(kUrlDecode, text);
}
