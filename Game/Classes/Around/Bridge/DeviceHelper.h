#pragma once

#include <string>

/// The Java class `DeviceHelper`, on the main thread. What cannot change is asked for until Java has given it once.
/// A missing method gives an empty text or the "not read" number, and does nothing.
class DeviceHelper {
public:
    static DeviceHelper* shared();

    int getVersionCode();
    std::string getVersionName();
    std::string getDeviceVersion();
    std::string getDeviceName();
    std::string getDeviceId();
    std::string getLanguage();
    std::string getCountry();
    int isWifiEnabled();

    std::string getMetaData(const std::string& key) const;
    std::string getValue(const std::string& key) const;
    void setValue(const std::string& key, const std::string& value) const;

    void createShortCut() const;
    void backToHome() const;
    void openUrl(const std::string& url) const;
    std::string URLEncode(const std::string& text) const;
    std::string URLDecode(const std::string& text) const;

private:
    static constexpr int kNoVersionCode = 0;
    static constexpr int kNoWifiState = -1;

    DeviceHelper() { init(); }

    /// Logs which of the methods the Java side has.
    static void init();

    int _versionCode = kNoVersionCode;
    int _wifiState = kNoWifiState;
    std::string _versionName;
    std::string _deviceVersion;
    std::string _deviceName;
    std::string _deviceId;
    std::string _language;
    std::string _country;
};
