#include "Desktop/Host/JavaSide.h"

#include <cstdio>
#include <random>

#include "Around/Bridge/CSysUtil.h"
#include "Around/Web/WebCoding.h"
#include "Desktop/Host/Browser.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/MainQueue.h"

namespace kro::Desktop {
namespace {

namespace java = engine::java;
using engine::MainQueue;
using Game::Around::Jni::CSysUtil;

constexpr std::string_view kSysUtil = CSysUtil::kJavaClass;
constexpr std::string_view kDeviceHelper = "cn/morvu/kro/DeviceHelper";

constexpr const char* kVersionName = "1.0";
constexpr int kDeviceIdBytes = 16;
constexpr int kShareSucceeded = 200;
constexpr int kPictureCanceled = -1;

std::string text(const java::Value& value) {
    const auto* held = std::get_if<std::string>(&value);
    return held ? *held : "";
}

/// The id is both account and password, so it comes from the system's entropy and not from the game's seedable chance.
std::string loadDeviceId() {
    const std::string path = engine::files::writableFolder() + "device-id";
    std::string id = engine::files::read(path).value_or("");
    if (!id.empty())
        return id;

    std::random_device entropy;
    for (int i = 0; i < kDeviceIdBytes; ++i)
        id += Game::Around::Web::char2hex(static_cast<char>(entropy()));
    if (!engine::files::replaceAtomically(path, id))
        throw std::runtime_error("cannot write " + path);
    return id;
}

}  // namespace

JavaSide::JavaSide(Options options) : _options(std::move(options)), _deviceId(loadDeviceId()) {
    defineSysUtil();
    defineDeviceHelper();
    defineChannelSdk();
    java::install(this);
}

JavaSide::~JavaSide() {
    java::install(nullptr);
}

void JavaSide::update() {
    if (_options.idleTimeout && _lastInput && engine::Clock::monotonic() - *_lastInput >= *_options.idleTimeout) {
        _lastInput.reset();
        MainQueue::post(CSysUtil::OnUserInteractionTimeout);
    }
}

NativeDialog* JavaSide::dialog() const {
    const auto& shown = engine::Director::shared().overlay().getChildren();
    return shown.empty() ? nullptr : dynamic_cast<NativeDialog*>(shown.back().get());
}

bool JavaSide::has(const java::Method& method) {
    return _methods.contains(keyOf(method.classPath, method.name));
}

std::optional<java::Value> JavaSide::call(const java::Method& method, Arguments arguments) {
    const auto found = _methods.find(keyOf(method.classPath, method.name));
    return found != _methods.end() ? std::optional(found->second(arguments)) : std::nullopt;
}

std::string JavaSide::keyOf(std::string_view classPath, std::string_view name) {
    return engine::concat(classPath, '.', name);
}

void JavaSide::defineConstant(std::string_view classPath, std::string_view name, const java::Value& value) {
    define(classPath, name, [value](Arguments) { return value; });
}

void JavaSide::defineSysUtil() {
    const std::pair<std::string_view, java::Value> constants[]{
        {"getMobileID", _deviceId},
        {"getPackageName", "cn.morvu.kro"},
        {"getVersionName", kVersionName},
        {"getBuildModel", "desktop"},
        {"getFilesDir", engine::files::writableFolder()},
        {"getExternalStorageDirectory", engine::files::writableFolder()},
        {"isNetworkConnected", true},
    };
    for (const auto& [name, value] : constants)
        defineConstant(kSysUtil, name, value);

    for (const char* name : {"TCAgentEvent", "enableStat", "setJPushAlias", "UMeng_Feedback"})
        define(kSysUtil, name, [name](Arguments) { engine::log::debug("Java side: ", name); });

    const std::pair<std::string_view, void (*)(int, const char*)> pictureAnswers[]{
        {"pickImageFromCamera", CSysUtil::OnPickImageFromCamera},
        {"pickPhotoFromGallery", CSysUtil::OnPickPhotoFromGallery},
        {"cropImage", CSysUtil::OnCropImage},
    };
    for (const auto& picture : pictureAnswers) {
        define(kSysUtil, picture.first, [answer = picture.second](Arguments) {
            MainQueue::post([answer] { answer(kPictureCanceled, nullptr); });
            return true;
        });
    }

    define(kSysUtil, "getApplicationMetaData", [this](Arguments arguments) { return metaData(arguments); });
    define(kSysUtil, "showDialog", [this](Arguments arguments) { showDialog(arguments); });
    define(kSysUtil, "lanuchBrowser", [](Arguments arguments) { openInBrowser(text(arguments[0])); });
    define(kSysUtil, "Reload", [this](Arguments) { _restartRequested = true; });
    define(kSysUtil, "UMeng_Share", [](Arguments) { MainQueue::post([] { CSysUtil::OnUMShare(kShareSucceeded); }); });
}

void JavaSide::defineDeviceHelper() {
    defineConstant(kDeviceHelper, "getVersionName", kVersionName);
    defineConstant(kDeviceHelper, "getDeviceId", _deviceId);
    define(kDeviceHelper, "getMetaData", [this](Arguments arguments) { return metaData(arguments); });
    define(kDeviceHelper, "openUrl", [](Arguments arguments) { openInBrowser(text(arguments[0])); });
}

java::Value JavaSide::metaData(Arguments arguments) const {
    const std::map<std::string, java::Value> table{
        {"DEFAULT_LANG", _options.language},
        {"KRO_CHANNEL", _options.channel},
        {"UMENG_CHANNEL", "desktop"},
    };
    const auto found = table.find(text(arguments[0]));
    return found != table.end() ? found->second : java::Value();
}

void JavaSide::showDialog(Arguments arguments) {
    enum { kTitle, kMessage, kFirstButton, kId = kFirstButton + 3 };

    NativeDialog::Request request{text(arguments[kId]), text(arguments[kTitle]), text(arguments[kMessage]), {}};
    for (int i = kFirstButton; i < kId; ++i) {
        if (std::holds_alternative<std::string>(arguments[i]))
            request.buttons.push_back({i - kFirstButton + 1, text(arguments[i])});
    }
    if (_options.printDialogs)
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.message.c_str());

    const auto onAnswer = [id = request.id](int button) {
        MainQueue::post([id, button] { CSysUtil::OnDialogButton(id, button); });
    };
    engine::Director::shared().overlay().addChild(engine::make<NativeDialog>(std::move(request), onAnswer));
}

}  // namespace kro::Desktop
