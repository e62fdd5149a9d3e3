#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Around/AppGlobal.h"
#include "Around/AppShell.h"
#include "Engine/Platform/Java.h"

namespace kro::Testing {

/// Stands in for all that lies around `AppGlobal`: a Java side that has every method, and the application shell.
/// While it lives it is the installed Java bridge.
class FakeApp : public engine::java::Bridge, public Game::AppShell {
public:
    FakeApp();
    ~FakeApp() override;

    /// What Java methods answer, by name. The others answer null.
    std::map<std::string, engine::java::Value, std::less<>> answers;

    /// The calls of either kind since the last take whose name starts so, each as "name(first|second)".
    std::vector<std::string> takeCalls(std::string_view prefix = {});

    bool has(const engine::java::Method&) override { return true; }
    std::optional<engine::java::Value> call(const engine::java::Method& method,
                                            std::span<const engine::java::Value> arguments) override;

    void startReload() override { record("startReload", {}); }
    void logOutOfGameServer(int reason) override { record("logOut", {{reason}}); }
    void catchUpTimers(float seconds) override { record("catchUpTimers", {{static_cast<int>(seconds)}}); }
    bool showConfirmDialog(const std::string&, const std::string&, std::function<void(int)>, int) override {
        return false;
    }

private:
    void record(std::string_view name, std::span<const engine::java::Value> arguments);

    std::vector<std::string> _calls;
};

/// Points the engine at the content and at a writable folder, and starts the application in English, with its web
/// requests going to that address.
engine::Ref<AppGlobal> startApp(FakeApp& java, const std::filesystem::path& content,
                                const std::filesystem::path& writable, const std::string& webUrl);

}  // namespace kro::Testing
