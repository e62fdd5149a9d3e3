#include <cstdio>

#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/JniCalls.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"

namespace kro::Game::Around::Jni {
namespace {

namespace java = engine::java;
namespace log = engine::log;

constexpr int kPictureTaken = 0;
constexpr int kPictureCanceled = -1;

constexpr std::string_view kCameraEvent = "Sys_PickImageFromCamera";
constexpr std::string_view kGalleryEvent = "Sys_PickPhotoFromGallery";
constexpr std::string_view kCropEvent = "Sys_CropImage";

struct Callbacks {
    CSysUtil::PictureCallback camera;
    CSysUtil::PictureCallback gallery;
    CSysUtil::PictureCallback crop;
    std::function<void(std::string_view, int)> dialog;
    std::function<void(bool)> networkStatus;
    std::function<void()> interaction;
    std::function<void(int)> share;
};

Callbacks& callbacks() {
    // Never destroyed: a callback may hold game objects, which must not die among the static ones.
    static auto& instance = *new Callbacks;
    return instance;
}

// The photo that the camera was last asked for; it is only kept until it has been cropped.
std::string s_strCameraFile;

/// Takes a copy, because a callback may replace itself.
template <class Callback, class... Arguments>
void tell(Callback callback, Arguments... arguments) {
    if (callback)
        callback(arguments...);
}

/// Gives Java's own answer where the method has one.
bool askForPicture(std::string_view event, std::string_view method, std::string_view signature,
                   std::initializer_list<java::Value> arguments) {
    CSysUtil::TCAgentEvent(event, "Call");
    const auto answer = java::call(methodOfObject(CSysUtil::kJavaClass, method, signature), arguments);
    if (!answer) {
        CSysUtil::TCAgentEvent(event, "CallFail");
        return false;
    }
    const bool* accepted = std::get_if<bool>(&*answer);
    return !accepted || *accepted;
}

void reportPicture(std::string_view event, int result) {
    CSysUtil::TCAgentEvent(event, result == kPictureTaken      ? "Success"
                                  : result == kPictureCanceled ? "Canceled"
                                                               : "Fail");
}

}  // namespace

bool CSysUtil::PickImageFromCamera() {
    std::string folder;
    if (!GetExternalStorageDirectory(folder))
        return false;
    s_strCameraFile = engine::concat(folder, "vcamera_", engine::Clock::calendarSeconds(), ".jpg");
    return PickImageFromCamera(s_strCameraFile);
}

bool CSysUtil::PickImageFromCamera(const std::string& path) {
    log::info("PickImageFromCamera file:", path);
    return askForPicture(kCameraEvent, "pickImageFromCamera", "(Ljava/lang/String;)V", {path});
}

bool CSysUtil::PickPhotoFromGallery() {
    return PickPhotoFromGallery(engine::files::writableFolder() + "gallery.jpg");
}

bool CSysUtil::PickPhotoFromGallery(const std::string& path) {
    log::info("PickPhotoFromGallery, file:", path);
    return askForPicture(kGalleryEvent, "pickPhotoFromGallery", "(Ljava/lang/String;)Z", {path});
}

bool CSysUtil::CropImage(const std::string& source) {
    return CropImage(source, engine::files::writableFolder() + "camera.jpg");
}

bool CSysUtil::CropImage(const std::string& source, const std::string& destination) {
    log::info("CropImage, srcfile:", source, ",dstfile:", destination);
    return askForPicture(kCropEvent, "cropImage", "(Ljava/lang/String;Ljava/lang/String;)Z", {source, destination});
}

void CSysUtil::SetOnPickImageFromCamera(PictureCallback callback) {
    callbacks().camera = std::move(callback);
}

void CSysUtil::SetOnPickPhotoFromGallery(PictureCallback callback) {
    callbacks().gallery = std::move(callback);
}

void CSysUtil::SetOnCropImage(PictureCallback callback) {
    callbacks().crop = std::move(callback);
}

void CSysUtil::SetOnDialogButton(std::function<void(std::string_view, int)> callback) {
    callbacks().dialog = std::move(callback);
}

void CSysUtil::SetOnNetworkStatus(std::function<void(bool)> callback) {
    callbacks().networkStatus = std::move(callback);
}

void CSysUtil::SetOnUserInteractionTimeout(std::function<void()> callback) {
    callbacks().interaction = std::move(callback);
}

void CSysUtil::SetOnShare(std::function<void(int)> callback) {
    callbacks().share = std::move(callback);
}

void CSysUtil::clearCallbacks() {
    callbacks() = {};
}

void CSysUtil::OnPickImageFromCamera(int result, const char* path) {
    log::info("OnPickImageFromCamera:", result, ',', path ? path : "jstrFile is null");
    tell(callbacks().camera, result, path);
    if (path && result == kPictureTaken)
        CropImage(path);
    reportPicture(kCameraEvent, result);
}

void CSysUtil::OnPickPhotoFromGallery(int result, const char* path) {
    tell(callbacks().gallery, result, path);
    reportPicture(kGalleryEvent, result);
}

void CSysUtil::OnCropImage(int result, const char* path) {
    if (!s_strCameraFile.empty()) {
        log::info("delete temp camera file:", s_strCameraFile);
        std::remove(s_strCameraFile.c_str());
        s_strCameraFile.clear();
    }
    tell(callbacks().crop, result, path);
    reportPicture(kCropEvent, result);
}

void CSysUtil::OnDialogButton(std::string_view id, int button) {
    log::info("OnDialogButton:", button, ',', id);
    tell(callbacks().dialog, id, button);
}

void CSysUtil::OnNetworkStatus(int status) {
    const bool connected = status == 1;
    log::info("Network status:", connected ? "enable" : "disable");
    tell(callbacks().networkStatus, connected);
}

void CSysUtil::OnUserInteractionTimeout() {
    tell(callbacks().interaction);
}

void CSysUtil::OnUMShare(int result) {
    log::info("OnUMShare result:", result);
    tell(callbacks().share, result);
}

void CSysUtil::nativePause() {
    log::info("nativePause");
    engine::Director::shared().pause();
}

void CSysUtil::nativeResume() {
    log::info("nativeResume");
    engine::Director::shared().resume();
}

}  // namespace kro::Game::Around::Jni
