#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "LocalServer/Network/ConnectionLimits.h"

namespace kro::Server {

struct WebRequest {
    std::string path;
    std::map<std::string, std::string> form;
    /// The name under which the client reached us, without the port.
    std::string host;
    std::string session;

    /// Empty when absent.
    std::string field(const std::string& name) const;
};

struct WebResponse {
    std::string json;
    /// Becomes the `session` of this client's later requests.
    std::string session;
    bool gzip = false;
};

/// The web server's HTTP side, on threads of its own: form posts in, JSON out, and a session cookie.
class WebPort {
public:
    /// Gives nothing for an unknown path. Called on several threads at once.
    using Handler = std::function<std::optional<WebResponse>(const WebRequest&)>;

    /// Port 0 picks a free one. Throws `std::runtime_error` when it cannot listen.
    WebPort(const std::string& address, int port, const ConnectionLimits& limits, Handler handler);
    ~WebPort();

    const std::string& url() const;

private:
    class HttpServer;
    std::unique_ptr<HttpServer> _server;
};

}  // namespace kro::Server
