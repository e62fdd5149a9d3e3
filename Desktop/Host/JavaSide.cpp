/*
 * Answers the game's Java calls from a table that maps a class and method name to a function. The
 * constructor loads the device id, fills the table with fixed values, small actions and stubs, and
 * then installs itself as the bridge; from there has and call only look names up. Where the game
 * expects a later callback, the body posts it to the main queue. The host calls update once a
 * frame to notice an idle player, and dialogs are shown as nodes on the director's overlay.
 */
#include "Desktop/Host/JavaSide.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <sys/utsname.h>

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
constexpr int kVersionCode = 1;
constexpr const char* kDeviceModel = "desktop";
// A desktop's network is as free to use as a phone's Wi-Fi.
constexpr int kWifiEnabled = 1;
constexpr int kDeviceIdBytes = 16;
constexpr int kShareSucceeded = 200;
constexpr int kPictureCanceled = -1;

// A value that holds no string reads as empty text, so the bodies below need not check the type of
// an argument.
std::string text(const java::Value& value) {
    const auto* held = std::get_if<std::string>(&value);
    return held ? *held : "";
}

/// The id is both account and password, so it comes from the system's entropy and not from the game's seedable chance.
std::string loadDeviceId() {
    const std::string path = engine::files::writableFolder() + "device-id";
    std::string id = engine::files::read(path).value_or("");
    // An empty file counts as a missing one and leads to a new id.
    if (!id.empty())
        return id;

    std::random_device entropy;
    // The cast keeps the low byte of each draw, and each byte becomes two hexadecimal digits, so
    // 16 bytes make an id of 32 characters.
    for (int i = 0; i < kDeviceIdBytes; ++i)
        id += Game::Around::Web::char2hex(static_cast<char>(entropy()));
    // An id that was used but not stored would be replaced by another at the next start, and the
    // player's account with it, so a failed write is fatal.
    if (!engine::files::replaceAtomically(path, id))
        throw std::runtime_error("cannot write " + path);
    return id;
}

/// The system's locale as Java names it: "en_GB.UTF-8" is the language "en" of the country "GB". The C locale, or none,
/// is English of no country.
std::pair<std::string, std::string> systemLocale() {
    std::string locale;
    // The first variable that is set and not empty wins, in the order of precedence that POSIX
    // gives them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            locale = value;
            break;
        }
    }
    // The search gives npos when there is neither an encoding nor a modifier, and the minimum then
    // keeps the whole text. "de_DE@euro" becomes "de_DE".
    locale.resize(std::min(locale.size(), locale.find_first_of(".@")));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {"en", ""};
    // Both minimums guard against a missing "_": for "de" the cut is 2, and the country starts at
    // 2 and not at 3, where substr would throw. The country is then empty.
    const std::size_t cut = std::min(locale.size(), locale.find('_'));
    return {locale.substr(0, cut), locale.substr(std::min(locale.size(), cut + 1))};
}

std::string systemRelease() {
    utsname system{};
    return uname(&system) == 0 ? system.release : "";
}

/// As Java's form encoding in UTF-8: letters, digits and ".-*_" stay, a space becomes "+", and every other byte "%XX".
std::string formEncoded(const std::string& text) {
    // "a b&c" becomes "a+b%26c". The text is taken byte by byte, so a character of several UTF-8
    // bytes becomes several "%XX" groups.
    constexpr std::string_view kKept = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-*_";
    std::string encoded;
    for (const char byte : text) {
        if (kKept.find(byte) != std::string_view::npos)
            encoded += byte;
        else if (byte == ' ')
            encoded += '+';
        else
            encoded += '%' + Game::Around::Web::char2hex(byte);
    }
    return encoded;
}

/// Undoes `formEncoded`; null for a "%" that is not followed by two hexadecimal digits, where Java throws.
java::Value formDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '+') {
            decoded += ' ';
        } else if (text[at] != '%') {
            decoded += text[at];
        } else {
            unsigned byte = 0;
            const char* digits = text.data() + at + 1;
            // The end is capped at the end of the text, so "%4" leaves one digit and fails the
            // length test. "%4G" passes that test, but the parse stops at the "G" and fails the
            // second one.
            const char* end = text.data() + std::min(text.size(), at + 3);
            if (end - digits != 2 || std::from_chars(digits, end, byte, 16).ptr != end)
                return {};
            decoded += static_cast<char>(byte);
            // Skips the two digits; the loop itself steps over the "%".
            at += 2;
        }
    }
    return decoded;
}

}  // namespace

// The members are initialised in the order of their declaration. The table is complete before the
// bridge is installed, so the first call already finds its method.
JavaSide::JavaSide(Options options)
    : _options(std::move(options)),
      _deviceId(loadDeviceId()),
      _deviceValues(engine::files::writableFolder() + "device-values.txt") {
    defineSysUtil();
    defineDeviceHelper();
    defineChannelSdk();
    java::install(this);
}

JavaSide::~JavaSide() {
    // Uninstalled while the table still exists, since the members are destroyed only after this
    // body.
    java::install(nullptr);
}

void JavaSide::update() {
    if (_options.idleTimeout && _lastInput && engine::Clock::monotonic() - *_lastInput >= *_options.idleTimeout) {
        // Emptying the time makes the timeout fire once for each idle spell; the next onUserInput
        // sets it again. Without an idleTimeout in the options it never fires.
        _lastInput.reset();
        MainQueue::post(CSysUtil::OnUserInteractionTimeout);
    }
}

// Looks only at the overlay's last child: a dialog that lies beneath a node of another type is not
// found.
NativeDialog* JavaSide::dialog() const {
    const auto& shown = engine::Director::shared().overlay().getChildren();
    return shown.empty() ? nullptr : dynamic_cast<NativeDialog*>(shown.back().get());
}

bool JavaSide::has(const java::Method& method) {
    return _methods.contains(keyOf(method.classPath, method.name));
}

// No value at all means that the method is unknown, while a void method gives an empty Value. The
// bodies index the arguments without counting them, so the caller must pass the method's full
// list.
std::optional<java::Value> JavaSide::call(const java::Method& method, Arguments arguments) {
    const auto found = _methods.find(keyOf(method.classPath, method.name));
    return found != _methods.end() ? std::optional(found->second(arguments)) : std::nullopt;
}

// For example "cn/morvu/kro/DeviceHelper.getValue". The signature plays no part, so overloads
// would share one body, and a later definition replaces an earlier one.
std::string JavaSide::keyOf(std::string_view classPath, std::string_view name) {
    return engine::concat(classPath, '.', name);
}

void JavaSide::defineConstant(std::string_view classPath, std::string_view name, const java::Value& value) {
    define(classPath, name, [value](Arguments) { return value; });
}

void JavaSide::defineSysUtil() {
    // These values are copied into the table once, so a later change of the writable folder would
    // not show here.
    const std::pair<std::string_view, java::Value> constants[]{
        {"getMobileID", _deviceId},
        {"getPackageName", "cn.morvu.kro"},
        {"getVersionName", kVersionName},
        {"getBuildModel", kDeviceModel},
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
        // The function pointer is copied into the body, because the array is gone by the time the
        // game calls. The call returns true at once, and the cancellation follows through the
        // queue.
        define(kSysUtil, picture.first, [answer = picture.second](Arguments) {
            MainQueue::post([answer] { answer(kPictureCanceled, nullptr); });
            return true;
        });
    }

    define(kSysUtil, "getApplicationMetaData", [this](Arguments arguments) { return metaData(arguments); });
    define(kSysUtil, "showDialog", [this](Arguments arguments) { showDialog(arguments); });
    define(kSysUtil, "lanuchBrowser", [](Arguments arguments) { openInBrowser(text(arguments[0])); });
    define(kSysUtil, "Reload", [this](Arguments) { _restartRequested = true; });
    // Nothing is shared; the game is simply told that it worked.
    define(kSysUtil, "UMeng_Share", [](Arguments) { MainQueue::post([] { CSysUtil::OnUMShare(kShareSucceeded); }); });
}

void JavaSide::defineDeviceHelper() {
    const auto [language, country] = systemLocale();
    const std::pair<std::string_view, java::Value> constants[]{
        {"getVersionCode", kVersionCode}, {"getVersionName", kVersionName},      {"getDeviceId", _deviceId},
        {"getDeviceName", kDeviceModel},  {"getDeviceVersion", systemRelease()}, {"getLanguage", language},
        {"getCountry", country},          {"isWifiEnabled", kWifiEnabled},
    };
    for (const auto& [name, value] : constants)
        defineConstant(kDeviceHelper, name, value);

    define(kDeviceHelper, "getMetaData", [this](Arguments arguments) { return metaData(arguments); });
    define(kDeviceHelper, "getValue",
           [this](Arguments arguments) { return _deviceValues.getString(text(arguments[0])); });
    define(kDeviceHelper, "setValue",
           [this](Arguments arguments) { _deviceValues.setString(text(arguments[0]), text(arguments[1])); });
    define(kDeviceHelper, "openUrl", [](Arguments arguments) { openInBrowser(text(arguments[0])); });
    define(kDeviceHelper, "URLEncode", [](Arguments arguments) { return formEncoded(text(arguments[0])); });
    define(kDeviceHelper, "URLDecode", [](Arguments arguments) { return formDecoded(text(arguments[0])); });

    // A desktop has neither a home screen to put a shortcut on nor one to go back to.
    for (const char* name : {"createShortCut", "backToHome"})
        define(kDeviceHelper, name, [name](Arguments) { engine::log::debug("Java side: ", name); });
    engine::log::info(
        "Java side: DeviceHelper's createShortCut and backToHome have no desktop counterpart and do "
        "nothing");
}

java::Value JavaSide::metaData(Arguments arguments) const {
    const std::map<std::string, java::Value> table{
        {"DEFAULT_LANG", _options.language},
        {"KRO_CHANNEL", _options.channel},
        {"UMENG_CHANNEL", "desktop"},
    };
    // A name outside the table gives an empty Value.
    const auto found = table.find(text(arguments[0]));
    return found != table.end() ? found->second : java::Value();
}

void JavaSide::showDialog(Arguments arguments) {
    // The arguments are the title at 0, the message at 1, three button texts at 2 to 4 and the id
    // at 5.
    enum { kTitle, kMessage, kFirstButton, kId = kFirstButton + 3 };

    NativeDialog::Request request{text(arguments[kId]), text(arguments[kTitle]), text(arguments[kMessage]), {}};
    for (int i = kFirstButton; i < kId; ++i) {
        // A button without text is left out, but the others keep the number of their place: texts
        // at 2 and 4 alone give buttons 1 and 3.
        if (std::holds_alternative<std::string>(arguments[i]))
            request.buttons.push_back({i - kFirstButton + 1, text(arguments[i])});
    }
    if (_options.printDialogs)
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.message.c_str());

    // The id is copied here because the request is moved into the dialog below. The posted answer
    // carries its own copy, so it does not need the dialog to be alive.
    const auto onAnswer = [id = request.id](int button) {
        MainQueue::post([id, button] { CSysUtil::OnDialogButton(id, button); });
    };
    engine::Director::shared().overlay().addChild(engine::make<NativeDialog>(std::move(request), onAnswer));
}

}  // namespace kro::Desktop
