#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "Desktop/Host/NativeDialog.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/Java.h"
#include "Engine/Platform/KeyValueStore.h"

namespace kro::Desktop {

/// The desktop's stand-in for the app's Java classes, installed as the Java bridge for as long as it lives. Its
/// answers go through the main queue, so they arrive between frames and never inside the call that asked.
class JavaSide : public engine::java::Bridge {
public:
    struct Options {
        std::string language = "EN";
        std::string channel;
        std::optional<int> channelLoginCode = 0;  ///< What the channel's SDK answers a login with; none is silence.
        bool printDialogs = false;                ///< For a run that nobody can see.
        std::optional<engine::Clock::Duration> idleTimeout = std::chrono::minutes(15);
    };

    explicit JavaSide(Options options);
    ~JavaSide() override;

    /// The host calls these: once a frame, and at every press or key.
    void update();
    void onUserInput() { _lastInput = engine::Clock::monotonic(); }

    /// The game has asked for the process to start afresh, which the host does once the frame is over.
    bool restartRequested() const { return _restartRequested; }

    /// The native dialog on top, or null.
    NativeDialog* dialog() const;

    bool has(const engine::java::Method& method) override;
    std::optional<engine::java::Value> call(const engine::java::Method& method,
                                            std::span<const engine::java::Value> arguments) override;

private:
    using Arguments = std::span<const engine::java::Value>;
    using Body = std::function<engine::java::Value(Arguments)>;

    /// A method is known by its class and name; a body that returns nothing is a void method.
    template <class Function>
    void define(std::string_view classPath, std::string_view name, Function body) {
        _methods[keyOf(classPath, name)] = [body](Arguments arguments) -> engine::java::Value {
            if constexpr (std::is_void_v<decltype(body(arguments))>)
                return body(arguments), engine::java::Value();
            else
                return body(arguments);
        };
    }
    void defineConstant(std::string_view classPath, std::string_view name, const engine::java::Value& value);
    static std::string keyOf(std::string_view classPath, std::string_view name);

    void defineSysUtil();
    void defineDeviceHelper();
    void defineChannelSdk();
    void showDialog(Arguments arguments);
    engine::java::Value metaData(Arguments arguments) const;

    Options _options;
    std::string _deviceId;
    engine::KeyValueStore _deviceValues;  ///< Those of `DeviceHelper.setValue`.
    std::map<std::string, Body> _methods;
    std::optional<engine::Clock::Duration> _lastInput = engine::Clock::monotonic();  // Empty once timed out.
    bool _restartRequested = false;
};

}  // namespace kro::Desktop
