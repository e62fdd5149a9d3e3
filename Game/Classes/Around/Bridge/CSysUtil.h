#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kro::Game::Around::Jni {

class TCAgentHelper;

/// What only the Java side offers, through its class `SysUtil`; main thread only. An operation answers false when the
/// method is missing, and a query then leaves its result alone.
class CSysUtil {
public:
    using NullableText = std::optional<std::string_view>;
    using PictureCallback = std::function<void(int result, const char* path)>;

    CSysUtil() = delete;

    // Analytics, push, sharing and feedback.
    static bool TCAgentEvent(std::string_view id);
    static bool TCAgentEvent(std::string_view id, std::string_view label);
    static bool TCAgentEvent(std::string_view id, std::string_view label, const TCAgentHelper& values);
    static void EnableStat();  ///< Only the first call reaches Java.
    static void SetJPushAlias(std::string_view alias);
    static bool UMeng_Feedback();
    static bool UMeng_Share(int platform, std::string_view a, std::string_view b, std::string_view c,
                            std::string_view d);

    // The device and the app. An identity of two characters or fewer counts as none.
    static bool GetMobileID(std::string& id);
    static bool GetPhoneNumber(std::string& number);
    static bool GetIMSI(std::string& imsi);
    static bool GetPackageName(std::string& name);
    static bool GetVersionName(std::string& name);
    static bool GetApplicationMetaData(std::string_view key, std::string& value);
    static bool GetBuildModel(std::string& model);
    static bool GetBuildManufacturer(std::string& maker);
    static int GetSystemAvaialbeMemorySize();
    static bool LanuchBrowser(std::string_view url);
    static bool Restart();

    // The network.
    static bool IsNetworkConnected();
    static bool IsWifiConnected();
    static bool IsMobileConnected();
    static int GetConnectedType();  ///< -1 when unknown.

    /// A native dialog. Its answer comes to the dialog callback with the same id.
    static bool ShowDialog(std::string_view title, std::string_view message, NullableText button1, NullableText button2,
                           NullableText button3, NullableText id, bool cancelable);
    static bool ShowDialog(std::string_view title, std::string_view message, std::string_view button, bool cancelable);

    // Pictures. The short forms choose their own files.
    static bool PickImageFromCamera();
    static bool PickImageFromCamera(const std::string& path);
    static bool PickPhotoFromGallery();
    static bool PickPhotoFromGallery(const std::string& path);
    static bool CropImage(const std::string& source);
    static bool CropImage(const std::string& source, const std::string& destination);

    // Folders and files.
    static bool IsSDCardMounted();
    static bool GetExternalStorageDirectory(std::string& folder);
    static bool GetCacheDir(std::string& folder);
    static bool GetExternalCacheDir(std::string& folder);
    static bool GetFilesDir(std::string& folder);
    static bool GetWriteablePath(std::string& folder);
    /// Turns a relative path into a full one, on the SD card if asked for and mounted, and makes its folders.
    static bool GetWritableFile(std::string& path, bool external);
    /// Makes every missing folder of the path; 0, or -1 on failure.
    static int CreateDirectoryEx(const std::string& path);
    static bool WriteDataToFile(const std::string& path, const char* data, std::size_t length);
    static bool WriteDataToFile(const std::string& path, std::string_view data);
    static bool WriteIntToFile(const std::string& path, int value);
    /// `name` is relative to the writable folder.
    static bool AppendDataToFile(const std::string& name, const char* data, std::size_t length);
    static bool ReadDataFromFile(const std::string& path, std::string& data);
    static bool ReadIntFromFile(const std::string& path, int& value);

    /// Tells Java of a fatal signal before the handler that was there before gets it.
    static void CrashHandlerSetup();

    // Who hears Java's answers. A callback, and what it captures, stays until the next of its kind replaces it.
    static void SetOnPickImageFromCamera(PictureCallback callback);
    static void SetOnPickPhotoFromGallery(PictureCallback callback);
    static void SetOnCropImage(PictureCallback callback);
    static void SetOnDialogButton(std::function<void(std::string_view id, int button)> callback);
    static void SetOnNetworkStatus(std::function<void(bool connected)> callback);
    static void SetOnUserInteractionTimeout(std::function<void()> callback);
    static void SetOnShare(std::function<void(int result)> callback);
    static void clearCallbacks();

    // Java's answers: the plain functions behind the exported ones. A picture's result is 0 for success and -1 for
    // cancelled, and its path may be null.
    static void OnPickImageFromCamera(int result, const char* path);
    static void OnPickPhotoFromGallery(int result, const char* path);
    static void OnCropImage(int result, const char* path);
    static void OnDialogButton(std::string_view id, int button);
    static void OnNetworkStatus(int status);
    static void OnUserInteractionTimeout();
    static void OnUMShare(int result);
    static void nativePause();
    static void nativeResume();

    static constexpr std::string_view kJavaClass = "cn/morvu/kro/SysUtil";
};

}  // namespace kro::Game::Around::Jni
