// Only this thread touches the trial socket, so Asio needs no memory fences, which the thread sanitizer cannot follow.
#define BOOST_ASIO_DISABLE_FENCED_BLOCK

#include "LocalServer/OptionChecks.h"

#include <stdexcept>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "LocalServer/ProgramFolders.h"

namespace kro::Server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

std::runtime_error refusal(const std::string& option, const std::string& problem) {
    return std::runtime_error(option + ": " + problem);
}

}  // namespace

void checkOptions(const Options& options) {
    if (const std::string problem = makeFolderOrSayWhyNot(options.dataFolder); !problem.empty())
        throw refusal("--data-dir", problem);
    if (!holdsContent(options.contentFolder))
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

}  // namespace kro::Server
