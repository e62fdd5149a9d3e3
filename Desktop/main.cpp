/*
 * Reads the command line, opens the window, starts local servers unless a web address was given,
 * and runs the game frame by frame. The loop's outcome goes up through `play`, which saves the
 * screenshot, to `main`, which turns it into an exit status or a fresh start of the program.
 * Signals and the window's close callback share one flag, which the loop reads at each turn. Bad
 * options and failed starts travel as exceptions that `main` prints.
 */
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <thread>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "Around/Channel/Channels.h"
#include "CrashReporter.h"
#include "Desktop/Host/Host.h"
#include "Desktop/Window.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/ProgramFolders.h"
#include "NativeEntry.h"

namespace {

using engine::Clock;
using kro::Desktop::Host;
using kro::Desktop::Window;
using Seconds = std::chrono::duration<double>;

constexpr engine::Size kDesignSize{1650, 980};
constexpr int kShortestSide = 320;
constexpr int kLongestSide = 8192;
constexpr int kHighestPort = 65535;

struct Options {
    Host::Options host{kro::defaultDataFolder("kro"), kro::defaultContentFolder()};
    std::string size;
    bool headless = false;
    std::optional<double> quitAfter;
    std::filesystem::path screenshot;
    bool verbose = false;
};

enum class Ending { Quit, Restart };

// A signal may land on any thread, the servers' included, so the flag is an atomic that a handler may set.
std::atomic<bool> stopRequested = false;
// A lock taken in a handler could wait forever for the very thread that the handler interrupted.
static_assert(std::atomic<bool>::is_always_lock_free);

// The default argument lets the window's close callback use the signal handler too. Relaxed order
// is enough, since no other data is handed over with the flag.
void requestStop(int /*signal*/ = 0) {
    stopRequested.store(true, std::memory_order_relaxed);
}

// CLI11's own range check would print the largest number in full.
std::string notSeconds(const std::string& text) {
    // The number must fill the whole text: in "5s" parsing stops at the "s", so `end` falls short.
    // "nan" parses but fails the comparison with 0. An empty result tells CLI11 that the text is
    // valid.
    double seconds = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (failure == std::errc() && end == text.data() + text.size() && seconds >= 0)
        return {};
    return text + " is not a number of seconds, 0 or more";
}

// The web client puts each request's path ("/login") after it.
std::string notWebAddress(const std::string& text) {
    static const std::regex kWebAddress(R"(https?://(\[[0-9A-Fa-f:.]+\]|[^\s/?#:\[\]]+)(:([0-9]{1,5}))?(/\S*)?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, kWebAddress))
        return text + " is not a web address such as http://127.0.0.1:8780";
    if (parts[3].matched) {
        const int port = std::stoi(parts[3]);
        if (port < 1 || port > kHighestPort)
            return engine::concat(text, " names port ", parts[3].str(), "; a port is from 1 to ", kHighestPort);
    }
    return {};
}

void describeOptions(CLI::App& app, Options& options) {
    std::vector<std::string> channels;
    for (const KVTR::ChannelClass& channel : KVTR::channelClasses())
        channels.emplace_back(channel.row.metaValue);

    // CLI11 writes to these fields by reference while parsing, so `options` must still be alive
    // then. Defaults must already be in place, as `capture_default_str` copies them for the help.
    Host::Options& host = options.host;
    app.add_option("--data-dir", host.dataFolder, "Where the account, the settings and the local village are kept")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--lang", host.java.language, "The language, until one is chosen in the game")
        ->check(CLI::IsMember({"EN", "CN", "RU"}));
    app.add_option("--size", options.size, "The window's size; by default it fits the screen")->type_name("WxH");
    app.add_option("--channel", host.java.channel, "Log in through this distribution channel")
        ->check(CLI::IsMember(channels));
    app.add_option("--content", host.contentFolder, "The built content")->type_name("DIR")->capture_default_str();
    app.add_option("--web-url", host.webUrl, "The web server; by default local servers run in this process")
        ->type_name("URL")
        ->check(CLI::Validator(notWebAddress, ""));
    app.add_flag("--headless", options.headless, "Draw off screen, with no display and no sound");
    app.add_option("--quit-after", options.quitAfter, "End after this long")
        ->type_name("SECONDS")
        ->check(CLI::Validator(notSeconds, ""));
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG picture")->type_name("FILE");
    app.add_flag("--verbose", options.verbose, "Log more than warnings");
}

Window::Options windowOptions(const Options& options) {
    Window::Options window{.width = static_cast<int>(kDesignSize.width),
                           .height = static_cast<int>(kDesignSize.height),
                           .headless = options.headless,
                           .shrinkToScreen = options.size.empty() && !options.headless};
    if (options.size.empty())
        return window;

    // `800x600` is read as 800, `x` and 600. The last read must also reach the end of the text, so
    // `800x600px` is refused, and a number too big for an int fails the stream.
    std::istringstream size(options.size);
    char cross = 0;
    size >> window.width >> cross >> window.height;
    if (!size || !size.eof() || cross != 'x' || std::min(window.width, window.height) < kShortestSide ||
        std::max(window.width, window.height) > kLongestSide)
        throw std::runtime_error(engine::concat("--size takes WxH, each from ", kShortestSide, " to ", kLongestSide));
    return window;
}

// Input is pumped first so that the frame of the same turn can react to it. The time limit is
// checked after the frame, so even a limit of 0 lets one turn run, and a restart asked for in that
// turn wins over it.
Ending runFrames(Window& window, kro::Desktop::JavaSide& java, std::optional<double> quitAfter) {
    engine::Director& director = engine::Director::shared();
    const Seconds start = Clock::monotonic();
    for (Seconds due = start; !stopRequested && !director.hasEnded();) {
        window.pumpEvents();
        java.update();
        director.runFrame();
        if (director.isAnimating())
            window.present();
        if (java.restartRequested())
            return Ending::Restart;

        const Seconds now = Clock::monotonic();
        if (quitAfter && now - start >= Seconds(*quitAfter))
            break;
        // A late frame is not made up for.
        due = std::max(due + Seconds(director.getAnimationInterval()), now);
        // With an interval of 0.02 s, a turn begun at 1.00 and done at 1.01 sleeps until 1.02. One
        // done at 1.05 moves `due` to 1.05 and does not sleep.
        std::this_thread::sleep_for(due - now);
    }
    return Ending::Quit;
}

// Takes its own copy of the options, since it fills in the web address. The folder checks come
// first, so a mistake there is reported before a window opens. Locals die in reverse order: the
// host, then the servers, then the window.
Ending play(Options options) {
    if (options.verbose)
        engine::log::setThreshold(engine::log::Level::Info);
    // SDL reads this variable when it starts its audio, so it is set before the window and the
    // host exist. It replaces a driver named in the environment.
    if (options.headless)
        setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    options.host.java.printDialogs = options.headless;

    if (!kro::holdsContent(options.host.contentFolder))
        throw std::runtime_error("--content: no game content in " + options.host.contentFolder.string());
    // The local servers keep their store inside it, and would name only that folder.
    if (const std::string problem = kro::makeFolderOrSayWhyNot(options.host.dataFolder); !problem.empty())
        throw std::runtime_error("--data-dir: " + problem);
    // The picture is saved only when the game ends, so a folder that is not there would lose it after the play.
    std::error_code ignored;
    // A bare `shot.png` has no parent folder until `absolute` puts the current folder before it.
    if (const std::filesystem::path folder = std::filesystem::absolute(options.screenshot, ignored).parent_path();
        !options.screenshot.empty() && !std::filesystem::is_directory(folder, ignored))
        throw std::runtime_error("--screenshot: no folder " + folder.string());
    Window window(windowOptions(options));
    window.keepDriverLoaded();
    std::optional<kro::Server::LocalServer> servers;
    if (options.host.webUrl.empty()) {
        servers.emplace(kro::Server::Options{options.host.dataFolder / "server", options.host.contentFolder});
        options.host.webUrl = servers->webUrl();
    }

    // The window is asked for its size, since shrinking may have made it smaller than the options
    // say.
    const Host host(options.host, window.size());
    window.setCallbacks({.onMinimised = kro::Game::Native::pause,
                         .onRestored = kro::Game::Native::resume,
                         .onClose = [] { requestStop(); },
                         .onUserInput = [&host] { host.java().onUserInput(); }});
    const Ending ending = runFrames(window, host.java(), options.quitAfter);
    if (!options.screenshot.empty() && !window.saveScreenshot(options.screenshot))
        throw std::runtime_error("--screenshot: cannot write " + options.screenshot.string());
    return ending;
}

}  // namespace

int main(int argc, char** argv) {
    kro::Game::installCrashReporter();
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    Options options;
    CLI::App app(
        "Build a village, and raid those of others. The mouse is a finger, its wheel zooms, Escape goes back.");
    describeOptions(app, options);
    try {
        app.parse(argc, argv);
        if (play(options) == Ending::Restart) {
            // By now `play` has returned, so the window, the host and the servers are destroyed;
            // `execv` itself runs no destructors. It returns only on failure, which the next line
            // reports.
            execv(kro::programFile().c_str(), argv);
            throw std::system_error(errno, std::generic_category(), "cannot start again");
        }
        return EXIT_SUCCESS;
    } catch (const CLI::Success& help) {
        // `--help` ends here with status 0. This handler must stay ahead of the next one, which
        // would catch it too and report a failure.
        return app.exit(help);
    } catch (const std::exception& failure) {
        std::cerr << "kro: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
