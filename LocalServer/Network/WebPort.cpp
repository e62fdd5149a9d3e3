#include "LocalServer/Network/WebPort.h"

#include <httplib.h>

namespace kro::Server {

namespace {

constexpr std::size_t kWorkers = 4;
constexpr std::size_t kLongestBody = 64 * 1024;
constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
const std::string kCookiePrefix = "session=";

std::string sessionIn(const std::string& cookies) {
    const auto start = cookies.find(kCookiePrefix);
    if (start == std::string::npos)
        return {};
    const std::string rest = cookies.substr(start + kCookiePrefix.size());
    return rest.substr(0, rest.find(';'));
}

/// "name:80" and "[::1]:80" without their ports and brackets.
std::string hostIn(const std::string& header) {
    return header.starts_with('[') ? header.substr(1, header.find(']') - 1) : header.substr(0, header.find(':'));
}

WebRequest read(const httplib::Request& request) {
    httplib::Params form;
    httplib::detail::parse_query_text(request.body, form);
    return {request.path,
            {form.begin(), form.end()},
            hostIn(request.get_header_value("Host")),
            sessionIn(request.get_header_value("Cookie"))};
}

/// The library limits only a body that is plain and announces its length.
httplib::Server::HandlerResponse refuseUnboundedBody(const httplib::Request& request, httplib::Response& response) {
    if (request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
        !request.has_header("Content-Encoding"))
        return httplib::Server::HandlerResponse::Unhandled;
    response.status = kBadRequest;
    return httplib::Server::HandlerResponse::Handled;
}

std::string gzipped(const std::string& text) {
    std::string bytes;
    httplib::detail::gzip_compressor().compress(text.data(), text.size(), /*last=*/true,
                                                [&](const char* piece, std::size_t size) {
                                                    bytes.append(piece, size);
                                                    return true;
                                                });
    return bytes;
}

void write(const WebResponse& answer, httplib::Response& response) {
    if (!answer.session.empty())
        response.set_header("Set-Cookie", kCookiePrefix + answer.session + "; Path=/; HttpOnly");
    if (answer.gzip) {
        // Under a text type the library might compress it once more.
        response.set_header("Content-Encoding", "gzip");
        response.set_content(gzipped(answer.json), "application/octet-stream");
    } else {
        response.set_content(answer.json, "application/json");
    }
}

}  // namespace

std::string WebRequest::field(const std::string& name) const {
    const auto value = form.find(name);
    return value == form.end() ? std::string() : value->second;
}

WebPort::WebPort(const std::string& address, int port, Handler handler) : _server(std::make_unique<httplib::Server>()) {
    _server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkers).release(); };
    _server->set_payload_max_length(kLongestBody);
    _server->set_pre_routing_handler(refuseUnboundedBody);
    _server->set_tcp_nodelay(true);
    // An idle connection would hold a worker, and hold up our end.
    _server->set_keep_alive_max_count(1);
    // The library's own choice lets a second server share the port unnoticed.
    _server->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    _server->Post("/[a-z/_]{1,32}", [handler = std::move(handler)](const auto& request, auto& response) {
        const std::optional<WebResponse> answer = handler(read(request));
        response.status = answer ? kOk : kNotFound;
        if (answer)
            write(*answer, response);
    });

    const int bound = port == 0 ? _server->bind_to_any_port(address) : _server->bind_to_port(address, port) ? port : -1;
    const std::string host = address.find(':') == std::string::npos ? address : '[' + address + ']';
    if (bound < 0)
        throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(port));
    _url = "http://" + host + ':' + std::to_string(bound);

    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop before this moment would go unheard.
    while (!_server->is_running())
        std::this_thread::yield();
}

WebPort::~WebPort() {
    _server->stop();
    _thread.join();
}

}  // namespace kro::Server
