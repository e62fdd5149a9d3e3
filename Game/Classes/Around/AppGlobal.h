#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <boost/any.hpp>

#include "Around/AppShell.h"
#include "Around/KVTRIChannel.h"
#include "Engine/Base/Clock.h"

namespace kro::Game::Around::Web {
struct ShareReply;
}

/// The state of the whole application: identity, account, language, dynamic configuration, the native dialogs, and
/// the one road by which a running game is thrown away and built again. It is a member of the application delegate.
class AppGlobal : public engine::Object {
public:
    /// The addresses that a host chooses before the launch.
    struct Settings {
        std::string webBaseUrl = "http://127.0.0.1:8780";
        std::string channelAccountUrl = "http://127.0.0.1:8780";
    };

    enum class TargetPlatform { Android, IPad, Other };
    enum DeviceType { kPhone = 0, kTablet = 1, kLargeTablet = 2 };

    /// The platform id of the account that is named after the device.
    static constexpr int kDevicePlatform = 0;

    static inline AppGlobal* s_inst = nullptr;
    static Settings& settings();

    explicit AppGlobal(kro::Game::AppShell& shell);
    ~AppGlobal() override;

    bool Init();

    /// Starts the reload road, unless it is already under way.
    void ReloadGameScene();

    /// The reloading scene tells these: from now on the game model is the new one; the new game scene is up.
    void onReloadModelCreated() { _reloadMayFail = true; }
    void onReloadFinished();

    void OnNetworkClose(int code, std::string_view reason);
    void OnUserInteractionTimeout();
    void onEnterBackground();
    void onEnterForeground();

    /// At most one "reload" dialog is open. During a reload only the new game model can open it, which ends that
    /// reload. Turned down or dismissed, it opens again: the connection is gone either way, and only the reload
    /// leads on.
    void ShowReloadDlg(std::string_view title, std::string_view text, std::string_view button);
    void ShowUpdatePromptDlg(std::string_view title, std::string_view text);
    void ShowForceUpdatePromptDlg(std::string_view title, std::string_view text);
    void ShowExitDlg(std::string_view title, std::string_view text);
    void ShowPromptDlg(std::string_view title, std::string_view text, std::string_view button, std::string_view id);

    /// Acts by the id alone, whichever operation opened the dialog. Buttons count from 1.
    void OnDialogButton(std::string_view id, int button);

    /// The in-game confirm dialog. The callback gets 1 for OK. False when there is no game scene.
    bool MessageBox(const std::string& title, const std::string& text, const std::function<void(int)>& callback,
                    int useGemsType);

    /// Always writes `platform` and `saveTime`; writes `id`, and answers true, only when an account is stored.
    bool GetLocalAccount(std::string& id, int& platform, int& saveTime) const;
    void SetLocalAccount(const std::string& id, int platform);
    void SetLocalAccountWithDeviceID() { SetLocalAccount(mobileId, kDevicePlatform); }

    /// "CN", "EN" or "RU".
    std::string getLanguage();
    void setLanguage(std::string language);

    std::string getMobileID();
    void setMobileID(std::string id) { mobileId = std::move(id); }
    std::string GetVersionName();
    std::string getUmengChannelName();
    std::string getMetaData(const std::string& key) const;

    void setDeviceType(TargetPlatform platform);
    int getDeviceType() const { return _deviceType; }

    /// A key keeps its first value.
    void AddDyncConfig(std::string_view key, boost::any value);
    bool HasDyncConfig(std::string_view key) const { return _dyncConfig.contains(key); }
    const boost::any& GetDyncConfig(std::string_view key) const;
    int DyncConfig_NewUserStatPoint() const;

    void ShareResult(bool read);
    void OnShareResult(const kro::Game::Around::Web::ShareReply& reply);

    /// Saves the running scene as a JPEG file of that name in the writable folder.
    bool ScreenShoot(const std::string& path) const;

    /// The hook for a log file, which this app does not keep.
    int WriteLog(const char* /*text*/, int /*length*/) { return 0; }

    std::string webBaseUrl;
    std::string mobileId;   ///< Also the device account's password, so it is never logged.
    std::string updateUrl;  ///< What the update dialogs open.
    int renameCost = 0;     ///< In gems.

    bool inBackground = false;
    bool reloading = false;
    bool reloadDialogShown = false;
    bool reloadRequested = false;

    int shareGems = 0;
    int shareTimes = 0;
    std::string shareUrl;
    std::string shareTitle;
    std::string shareInvite;
    std::string shareIcon;

    engine::Ref<KVTR::KVTRIChannel> channel;  ///< Null when the app has no distribution channel.
    bool loginCanceled = false;               ///< A Wandoujia or KuaiWan login is waiting for its answer.

private:
    void scheduleCallback(float);
    void listenForDialogButtons();
    void updateAndQuit() const;
    /// Opens the "reload" dialog of the idle logout on the next frame, once a scene runs.
    void askToReloadAfterIdling();

    struct PromptTexts {
        std::string title;
        std::string text;
        std::string button;
    };

    kro::Game::AppShell& _shell;
    bool _reloadMayFail = false;
    /// The idle time-out logged out of the game server while the app was in the background.
    bool _loggedOutAway = false;
    PromptTexts _reloadPrompt;
    engine::Clock::Duration _backgroundTime{};
    DeviceType _deviceType = kPhone;
    std::map<std::string, boost::any, std::less<>> _dyncConfig;
    std::string _versionName;
    std::string _umengChannelName;
    std::string _language;
};
