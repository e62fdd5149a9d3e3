#include "LocalServer/Network/WebAnswers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/http/serializer.hpp>
#include <poll.h>
#include <sys/socket.h>

namespace kro::Server::Http {

namespace {

using Clock = std::chrono::steady_clock;

// A reply that the client does not take within this long is given up.
constexpr auto kWriteTimeout = std::chrono::seconds(5);
const std::string kCookiePrefix = "session=";

// Methods that ask for a resource, which only a POST to one of ours finds; any other, such as CONNECT or TRACE, is
// refused.
constexpr std::array kResourceMethods{http::verb::get,     http::verb::head,    http::verb::post, http::verb::put,
                                      http::verb::delete_, http::verb::options, http::verb::patch};

Answer finished(Answer answer) {
    answer.keep_alive(false);
    answer.prepare_payload();
    return answer;
}

Answer answerWith(const WebResponse& response) {
    Answer answer(http::status::ok, kHttp11);
    if (!response.session.empty())
        answer.set(http::field::set_cookie, kCookiePrefix + response.session + "; Path=/; HttpOnly");
    if (response.gzip) {
        // The client inflates it itself; under a text type, something on the way might compress it once more.
        answer.set(http::field::content_encoding, "gzip");
        answer.set(http::field::content_type, "application/octet-stream");
        answer.body() = gzipped(response.json);
    } else {
        answer.set(http::field::content_type, "application/json");
        answer.body() = response.json;
    }
    return finished(std::move(answer));
}

/// Sends all of it by then, or gives up: false when the client is gone or too slow to take it.
bool sendAll(int socket, std::string_view bytes, Clock::time_point until) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto now = Clock::now();
        if (now >= until)
            return false;
        pollfd watched{socket, POLLOUT, 0};
        poll(&watched, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
    }
    return true;
}

}  // namespace

Answer empty(http::status status) {
    return finished(Answer(status, kHttp11));
}

Answer answerTo(const Request& request, const WebPort::Handler& handler) {
    if (request.method() != http::verb::post)
        return empty(std::ranges::find(kResourceMethods, request.method()) != kResourceMethods.end()
                         ? http::status::not_found
                         : http::status::bad_request);
    const std::string_view target = targetIn(view(request.target())).path;
    const std::string path = decoded(target.substr(0, target.find('?')), /*plusIsSpace=*/false);
    if (!isServedPath(path))
        return empty(http::status::not_found);
    const std::optional<WebResponse> response =
        handler({path, formIn(request.body()), hostIn(hostOf(request)), sessionIn(view(request[http::field::cookie]))});
    return response ? answerWith(*response) : empty(http::status::not_found);
}

void write(int socket, Answer& answer) {
    const auto until = Clock::now() + kWriteTimeout;
    http::response_serializer<http::string_body> serializer(answer);
    bool sent = true;
    while (sent && !serializer.is_done()) {
        boost::beast::error_code error;
        std::size_t written = 0;
        serializer.next(error, [&](boost::beast::error_code&, const auto& buffers) {
            for (const auto piece : boost::beast::buffers_range_ref(buffers)) {
                sent = sent && sendAll(socket, {static_cast<const char*>(piece.data()), piece.size()}, until);
                written += piece.size();
            }
        });
        if (error)
            return;
        serializer.consume(written);
    }
}

}  // namespace kro::Server::Http
