/*
 * Holds the state shared by the whole app: the saved account, the language, facts about the device
 * and package, named configuration values and the latest share offer. `settings` must be filled
 * before `Init`, which hands the base address to the `WebDelegate` and sets up the timer. Several
 * getters ask the platform once and keep the answer. Callbacks given out here capture `this`, so
 * the destructor withdraws them.
 */
#include "Around/AppGlobal.h"

#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/DeviceHelper.h"
#include "Around/DyncConfigNames.h"
#include "Around/Web/WebDelegate.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/RenderTexture.h"
#include "Engine/Nodes/Scene.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Utilities/AnyCast.h"
#include "KroFramework/Utilities/Texts.h"

using engine::Director;
using engine::KeyValueStore;
using kro::Game::Around::Jni::CSysUtil;
using kro::Game::Around::Web::ShareReply;
using kro::Game::Around::Web::WebDelegate;

namespace {

// Saved settings are found by these names; after a change to one, its stored value would no longer
// be found.
constexpr std::string_view kAccountIdKey = "account_accountid";
constexpr std::string_view kPlatformKey = "account_platformid";
constexpr std::string_view kSaveTimeKey = "account_savetime";
constexpr std::string_view kLanguageKey = "account_language";

constexpr float kWidestSmallTablet = 1024;

// An empty or one-byte text leaves the earlier one standing, while "ok" replaces it.
void takeShareText(std::string& kept, const std::string& received) {
    constexpr std::size_t kShortestText = 2;
    if (received.size() >= kShortestText)
        kept = received;
}

}  // namespace

AppGlobal::Settings& AppGlobal::settings() {
    static Settings instance;
    return instance;
}

AppGlobal::AppGlobal(kro::Game::AppShell& shell) : _shell(shell) {
    s_inst = this;
    // The source reads this object on each use, which is why the destructor sets an empty one.
    kro::Utilities::setLanguageSource([this] { return getLanguage(); });
}

AppGlobal::~AppGlobal() {
    kro::Utilities::setLanguageSource({});
    CSysUtil::clearCallbacks();
    // A reply that came later would call `OnShareResult` on a dead object.
    WebDelegate::getInstance()->abandonRequests();
    s_inst = nullptr;
}

bool AppGlobal::Init() {
    webBaseUrl = settings().webBaseUrl;
    if (!WebDelegate::getInstance()->Init(webBaseUrl))
        return false;
    Director::shared().scheduler().schedule(
        this, "scheduleCallback", {}, [this](float dt) { scheduleCallback(dt); }, /*paused=*/true);
    // Called for its effects: it fills `mobileId` and registers the interaction timeout callback.
    getMobileID();
    return true;
}

// Without a stored id the answer is false and `id` stays as it was, but `platform` and `saveTime`
// are written all the same.
bool AppGlobal::GetLocalAccount(std::string& id, int& platform, int& saveTime) const {
    const KeyValueStore& store = KeyValueStore::shared();
    platform = store.getInt(kPlatformKey);
    saveTime = store.getInt(kSaveTimeKey);
    std::string stored = store.getString(kAccountIdKey);
    if (stored.empty())
        return false;
    id = std::move(stored);
    engine::log::info("local account:", platform);  // The id is also the password.
    return true;
}

// Each of the three calls rewrites the settings file, and the time goes last.
void AppGlobal::SetLocalAccount(const std::string& id, int platform) {
    KeyValueStore& store = KeyValueStore::shared();
    store.setString(kAccountIdKey, id);
    store.setInt(kPlatformKey, platform);
    store.setInt(kSaveTimeKey, static_cast<int>(engine::Clock::calendarSeconds()));
}

// The first of these that is not empty wins: the value in memory, the stored setting, the
// package's own default, "CN". Only `setLanguage` writes to the settings, so a default is worked
// out anew at the next start.
std::string AppGlobal::getLanguage() {
    if (_language.empty())
        _language = KeyValueStore::shared().getString(kLanguageKey);
    if (_language.empty() && !CSysUtil::GetApplicationMetaData("DEFAULT_LANG", _language))
        _language = "CN";
    return _language;
}

void AppGlobal::setLanguage(std::string language) {
    // Stored before the move below empties `language`.
    KeyValueStore::shared().setString(kLanguageKey, language);
    _language = std::move(language);
}

std::string AppGlobal::getMobileID() {
    // While the id stays empty, each call registers the callback and asks again.
    if (mobileId.empty()) {
        CSysUtil::SetOnUserInteractionTimeout([this] { OnUserInteractionTimeout(); });
        CSysUtil::GetMobileID(mobileId);
    }
    return mobileId;
}

std::string AppGlobal::GetVersionName() {
    // An empty answer is not taken as final; the next call asks again.
    if (_versionName.empty())
        CSysUtil::GetVersionName(_versionName);
    return _versionName;
}

std::string AppGlobal::getUmengChannelName() {
    if (_umengChannelName.empty())
        CSysUtil::GetApplicationMetaData("UMENG_CHANNEL", _umengChannelName);
    return _umengChannelName;
}

std::string AppGlobal::getMetaData(const std::string& key) const {
    return DeviceHelper::shared()->getMetaData(key);
}

void AppGlobal::setDeviceType(TargetPlatform platform) {
    if (platform != TargetPlatform::IPad)
        _deviceType = kPhone;
    else
        _deviceType = Director::shared().getWinSize().width <= kWidestSmallTablet ? kTablet : kLargeTablet;
}

void AppGlobal::AddDyncConfig(std::string_view key, boost::any value) {
    _dyncConfig.emplace(key, std::move(value));
}

const boost::any& AppGlobal::GetDyncConfig(std::string_view key) const {
    // Static, so that the reference returned for an unknown key stays valid. The value it refers
    // to is empty.
    static const boost::any kAbsent;
    const auto entry = _dyncConfig.find(key);
    return entry != _dyncConfig.end() ? entry->second : kAbsent;
}

int AppGlobal::DyncConfig_NewUserStatPoint() const {
    return kro::Utilities::any_cast<int>(GetDyncConfig(kro::Game::Model::Data::DYNC_CFG_NEWUSER_STAT_POINT));
}

void AppGlobal::ShareResult(bool read) {
    WebDelegate::getInstance()->ShareResult(read, [this](const ShareReply& reply) { OnShareResult(reply); });
}

void AppGlobal::OnShareResult(const ShareReply& reply) {
    // A failed reply leaves all the earlier share values in place.
    if (reply.code != 0)
        return;
    shareGems = reply.gems;
    shareTimes = reply.times;
    takeShareText(shareUrl, reply.url);
    takeShareText(shareTitle, reply.title);
    takeShareText(shareInvite, reply.invite);
    takeShareText(shareIcon, reply.icon);
}

// Draws the running scene once more into a picture of the window's size instead of reading the
// screen. `path` is relative to the writable folder. Without a scene, or when drawing fails,
// nothing is saved and the answer is false.
bool AppGlobal::ScreenShoot(const std::string& path) const {
    const engine::Size size = Director::shared().getWinSize();
    engine::RenderTexture picture(static_cast<int>(size.width), static_cast<int>(size.height));
    engine::Scene* scene = Director::shared().getRunningScene();
    return scene && picture.render(*scene) && picture.saveJpeg(engine::files::writableFolder() + path);
}
