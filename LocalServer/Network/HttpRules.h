#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

/// What the web port takes of HTTP, on bytes and messages alone: the bounds of a request, the checks of its head, and
/// the reading of its host, cookie, path and form.
namespace kro::Server::Http {

namespace http = boost::beast::http;

using Request = http::request<http::string_body>;
using Answer = http::response<http::string_body>;

constexpr std::uint64_t kLongestBody = 64 * 1024;
// A request's line and headers, bounded as web servers bound them; the game's own take a few hundred bytes.
constexpr std::uint32_t kLongestHead = 16 * 1024;
constexpr std::size_t kMostHeaderFields = 100;
constexpr int kHttp11 = 11;

// The whole answers to a request that is refused before it has come whole: one that is not written as requests are,
// a head beyond its bounds, and a body announced longer than the longest.
constexpr std::string_view kMalformed = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kHeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kBodyTooLarge =
    "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
// A method that may carry a body must announce its length, and a major version other than 1 is not ours.
constexpr std::string_view kLengthRequired =
    "HTTP/1.1 411 Length Required\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kVersionNotSupported =
    "HTTP/1.1 505 HTTP Version Not Supported\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

inline std::string_view view(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

/// The value of the cookie named "session" in a Cookie header; empty when it has none.
std::string sessionIn(std::string_view cookies);

/// A request's target as a server takes it: "/path?query", or in absolute form "http://host:port/path?query", whose
/// authority stands for the Host field.
struct Target {
    /// From its '/' on, with the query; in absolute form, all that follows the authority, which may be nothing.
    std::string_view path;
    /// Only in absolute form.
    std::optional<std::string_view> authority;
};
Target targetIn(std::string_view target);

/// The version that ends a request's line, "HTTP/1.1" read as 11; none when the line ends in no version.
std::optional<int> versionEnding(std::string_view requestLine);

/// The host that a request names: its target's authority, or else its Host field.
std::string_view hostOf(const Request& request);

/// "name:80" and "[::1]:80" without their ports and brackets.
std::string hostIn(std::string_view header);

/// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port.
bool isHost(std::string_view host);

/// Percent-escapes undone; a '%' that does not start one stays as it is.
std::string decoded(std::string_view text, bool plusIsSpace);

/// An application/x-www-form-urlencoded body. Where a name repeats, its first value holds.
std::map<std::string, std::string> formIn(std::string_view body);

/// The paths that may name one of ours: a few lower-case words.
bool isServedPath(std::string_view path);

std::string gzipped(std::string_view text);

/// Whether a head gives, in digits, a length that no 64 bits hold, which the parser takes for a bad length.
bool announcesEndlessBody(std::string_view head);

/// What HTTP asks of a parsed head that the parser leaves to us, and a body whose end is known from its head alone:
/// the refusal to send, or none when the request may go on.
std::optional<std::string_view> refusalOfHead(const Request& request, std::size_t headLength);

}  // namespace kro::Server::Http
