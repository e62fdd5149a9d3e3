#include <csignal>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "LocalServer/LocalServer.h"
#include "LocalServer/ProgramFolders.h"

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

std::runtime_error refusal(const std::string& option, const std::string& problem) {
    return std::runtime_error(option + ": " + problem);
}

/// The servers would only say that they cannot start. These checks say which option stands in the way, and why.
void checkOptions(const kro::Server::Options& options) {
    if (const std::string problem = kro::unusableFolder(options.dataFolder); !problem.empty())
        throw refusal("--data-dir", problem);
    if (!kro::holdsContent(options.contentFolder))
        throw refusal("--content", "no game content in " + options.contentFolder.string());

    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(options.bindAddress, error);
    if (error)
        throw refusal("--bind", options.bindAddress + " is not an IP address");
    // A trial socket as the web port makes it, closed before that one is made.
    asio::io_context context;
    tcp::acceptor trial(context);
    const tcp::endpoint endpoint(address, static_cast<std::uint16_t>(options.webPort));
    if (!trial.open(endpoint.protocol(), error) && !trial.set_option(tcp::acceptor::reuse_address(true), error))
        trial.bind(endpoint, error);
    if (error == boost::system::errc::address_not_available)
        throw refusal("--bind", "cannot listen on " + options.bindAddress + ": " + error.message());
    if (error) {
        const std::string host = address.is_v6() ? '[' + options.bindAddress + ']' : options.bindAddress;
        throw refusal("--port",
                      "cannot listen on " + host + ':' + std::to_string(options.webPort) + ": " + error.message());
    }
}

void serve(const kro::Server::Options& options) {
    // Blocked before any thread starts, so that they reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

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
        checkOptions(options);
        serve(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const std::exception& failure) {
        std::cerr << "kro-server: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
