#include <csignal>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <malloc.h>
#include <sys/resource.h>

#include "LocalServer/LocalServer.h"
#include "LocalServer/Network/OpenFiles.h"
#include "LocalServer/OptionChecks.h"
#include "LocalServer/ProgramFolders.h"

namespace {

/// Under a limit of address space, the threads share one heap: each heap beyond it reserves 64 MiB at once, which
/// stays reserved, and a thread that finds no room for its own asks the system for each block it allocates.
void shareOneHeapUnderAnAddressLimit() {
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
}

void serve(const kro::Server::Options& options) {
    // Blocked before any thread starts, so that they reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Before the ports take their shares of the open files, and their threads their heaps.
    kro::Server::raiseOpenFileLimit();
    shareOneHeapUnderAnAddressLimit();
    const kro::Server::LocalServer server(options);
    std::cout << "listening on " << server.webUrl() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kDefaultPort = 8780;  // Where the game looks unless its host says otherwise.
    kro::Server::Options options{kro::defaultDataFolder("kro-server"), kro::defaultContentFolder()};
    options.webPort = kDefaultPort;

    CLI::App app("The game's web server and game server, for development. Players join with: kro --web-url URL");
    app.option_defaults()->always_capture_default();
    app.add_option("--data-dir", options.dataFolder, "The folder of the player store")->type_name("DIR");
    app.add_option("--content", options.contentFolder, "The built content")->type_name("DIR");
    app.add_option("--port", options.webPort, "The web port; 0 picks one")->check(CLI::Range(0, 65535));
    app.add_option("--bind", options.bindAddress, "The address to listen on")->type_name("ADDRESS");

    try {
        app.parse(argc, argv);
        kro::Server::checkOptions(options);
        serve(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const std::exception& failure) {
        std::cerr << "kro-server: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
