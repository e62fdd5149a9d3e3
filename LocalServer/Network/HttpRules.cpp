/*
 * Checks and takes apart the text of HTTP requests, and compresses answers, without sockets or
 * state between calls. The central check is refusalOfHead, which judges a parsed head in a fixed
 * order and relies on targetIn and isHost for the host; the other readers split cookies, forms and
 * request lines by hand. Functions that return a string_view point into the text they were given,
 * so that text must outlive the result.
 */
#include "LocalServer/Network/HttpRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include <arpa/inet.h>
#include <boost/beast/http/field.hpp>
#define ZLIB_CONST
#include <zlib.h>

namespace kro::Server::Http {

namespace {

// As long as a host name may be, with its port.
constexpr std::size_t kLongestHost = 255;
// Counted in digits, as many as 65535 has.
constexpr std::size_t kLongestPort = 5;
// 15 bits of window, and 16 more for a gzip wrapper rather than zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
// This is zlib's own default, which deflateInit2 wants spelled out.
constexpr int kDeflateMemoryLevel = 8;
constexpr std::string_view kSessionCookie = "session";
constexpr std::string_view kBlanks = " \t";
// The scheme of an absolute target that names a resource of ours, in any case.
constexpr std::string_view kHttpScheme = "http://";
constexpr std::string_view kVersionPrefix = "HTTP/";

// Methods whose requests carry no body, so that their heads need announce no length.
constexpr std::array kMethodsWithoutBody{http::verb::get, http::verb::head, http::verb::delete_, http::verb::options};

// Plain comparisons give the same answer in every locale, and a byte above 127, negative where
// char is signed, is simply no digit.
bool isDigit(char each) {
    return each >= '0' && each <= '9';
}

// Empty text does not count as digits, so an empty length or a port of a bare ':' fails.
bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

// Digits and dots let IPv4 addresses through as names. A ':' is left out because it starts the
// port.
bool isHostNameCharacter(char each) {
    return (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z') || isDigit(each) || each == '-' ||
           each == '.' || each == '_';
}

int hexValue(char each) {
    if (isDigit(each))
        return each - '0';
    if (each >= 'a' && each <= 'f')
        return each - 'a' + 10;
    if (each >= 'A' && each <= 'F')
        return each - 'A' + 10;
    return -1;
}

// Text of blanks alone comes out empty: the first search finds nothing and is capped at the size,
// and the second gives npos, which plus one is 0.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace

std::string sessionIn(std::string_view cookies) {
    // "name=value" pairs apart by ';', each name whole: "xsession" is another cookie.
    while (!cookies.empty()) {
        const std::string_view pair = cookies.substr(0, cookies.find(';'));
        // The last pair has no ';' after it, so the step past one is capped at what is left.
        cookies.remove_prefix(std::min(cookies.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        // The name is trimmed because "a=1; session=x" leaves a blank before the second name. The
        // value is taken as it stands, and the first match wins.
        if (equals != std::string_view::npos && trimmed(pair.substr(0, equals)) == kSessionCookie)
            return std::string(pair.substr(equals + 1));
    }
    return {};
}

Target targetIn(std::string_view target) {
    // The parameters are unsigned because std::tolower is undefined for negative values other than
    // EOF.
    const auto sameLetter = [](unsigned char one, unsigned char other) {
        return std::tolower(one) == std::tolower(other);
    };
    if (target.size() < kHttpScheme.size() ||
        !std::ranges::equal(target.substr(0, kHttpScheme.size()), kHttpScheme, sameLetter))
        return {target, std::nullopt};
    target.remove_prefix(kHttpScheme.size());
    const std::size_t end = std::min(target.find_first_of("/?#"), target.size());
    return {target.substr(end), target.substr(0, end)};
}

std::optional<int> versionEnding(std::string_view requestLine) {
    // "HTTP/", a digit, a point and a digit.
    const std::string_view version = requestLine.substr(requestLine.find_last_of(' ') + 1);
    // Capping the offset keeps substr from throwing on a word shorter than the prefix.
    const std::string_view digits = version.substr(std::min(version.size(), kVersionPrefix.size()));
    if (!version.starts_with(kVersionPrefix) || digits.size() != 3 || !isDigit(digits[0]) || digits[1] != '.' ||
        !isDigit(digits[2]))
        return std::nullopt;
    return 10 * (digits[0] - '0') + (digits[2] - '0');
}

std::string_view hostOf(const Request& request) {
    const Target target = targetIn(view(request.target()));
    return target.authority ? *target.authority : view(request[http::field::host]);
}

std::string hostIn(std::string_view header) {
    // In "[::1]:80" the ']' stands at 4, so three characters from 1 on give "::1". Without a ']'
    // the rest of the text is taken.
    return std::string(header.starts_with('[') ? header.substr(1, header.find(']') - 1)
                                               : header.substr(0, header.find(':')));
}

// Both branches leave in port whatever follows the name or the ']', and the last line judges it.
// An IPv6 address without brackets fails, since "::1" has an empty name before its first ':'.
bool isHost(std::string_view host) {
    if (host.empty() || host.size() > kLongestHost)
        return false;
    std::string_view port;
    if (host.front() == '[') {
        const auto end = host.find(']');
        if (end == std::string_view::npos)
            return false;
        in6_addr address{};
        // inet_pton reads up to a terminating zero, which a view does not have, hence the copy.
        if (inet_pton(AF_INET6, std::string(host.substr(1, end - 1)).c_str(), &address) != 1)
            return false;
        port = host.substr(end + 1);
    } else {
        const std::string_view name = host.substr(0, host.find(':'));
        if (name.empty() || !std::ranges::all_of(name, isHostNameCharacter))
            return false;
        port = host.substr(name.size());
    }
    // Nothing at all, or a ':' with one to five digits: "name:80" passes, while "name:" and
    // "[::1]x" do not.
    return port.empty() || (port.front() == ':' && port.size() <= 1 + kLongestPort && isDigits(port.substr(1)));
}

std::string decoded(std::string_view text, bool plusIsSpace) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t each = 0; each < text.size(); ++each) {
        // Both digits must lie within the text, so "%4" at the end stays as it is. "%41" gives 4 *
        // 16 + 1 = 65, an 'A', while in "%4G" the low digit fails and the '%' is copied alone.
        const int high = each + 2 < text.size() && text[each] == '%' ? hexValue(text[each + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[each + 2]) : -1;
        if (low >= 0) {
            plain += static_cast<char>(high * 16 + low);
            each += 2;
        } else {
            plain += plusIsSpace && text[each] == '+' ? ' ' : text[each];
        }
    }
    return plain;
}

std::map<std::string, std::string> formIn(std::string_view body) {
    std::map<std::string, std::string> form;
    while (!body.empty()) {
        const std::string_view pair = body.substr(0, body.find('&'));
        body.remove_prefix(std::min(body.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        // Decoding comes after the split, so an escaped '&' or '=' stays part of its name or
        // value. Without a '=', the whole pair is the name and its value is empty.
        std::string name = decoded(pair.substr(0, equals), /*plusIsSpace=*/true);
        // Pairs without a name, as in "&&" or "=x", are skipped.
        if (!name.empty())
            form.emplace(std::move(name), equals == std::string_view::npos
                                              ? std::string()
                                              : decoded(pair.substr(equals + 1), /*plusIsSpace=*/true));
    }
    return form;
}

// A '?' fails like digits, dots and capitals, so a query has to be cut off first.
bool isServedPath(std::string_view path) {
    constexpr std::size_t kLongestPath = 1 + 32;
    return path.size() >= 2 && path.size() <= kLongestPath && path.front() == '/' &&
           std::ranges::all_of(path.substr(1),
                               [](char each) { return (each >= 'a' && each <= 'z') || each == '/' || each == '_'; });
}

std::string gzipped(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kDeflateMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot compress");
    // The bound depends on the stream's settings, so it is asked for only after deflateInit2.
    std::string bytes(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    // The bound leaves room for all of it in one go.
    const int result = deflate(&stream, Z_FINISH);
    bytes.resize(stream.total_out);
    // The stream is ended before the result is checked, so that its memory is freed on failure
    // too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("cannot compress");
    return bytes;
}

bool announcesEndlessBody(std::string_view head) {
    for (std::size_t start = 0; start < head.size();) {
        const std::size_t end = std::min(head.find("\r\n", start), head.size());
        const std::string_view line = head.substr(start, end - start);
        // After a last line without an ending this passes the size, which ends the loop.
        start = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos ||
            http::string_to_field({line.data(), colon}) != http::field::content_length)
            continue;
        const std::string_view digits = trimmed(line.substr(colon + 1));
        std::uint64_t length = 0;
        // 18446744073709551615 still fits and 18446744073709551616 does not. Text that is not all
        // digits is passed over here.
        if (isDigits(digits) &&
            std::from_chars(digits.data(), digits.data() + digits.size(), length).ec == std::errc::result_out_of_range)
            return true;
    }
    return false;
}

std::optional<std::string_view> refusalOfHead(const Request& request, std::size_t headLength) {
    // The bounds come first, so a head that is too large gets that answer whatever else is wrong
    // with it.
    if (headLength > kLongestHead ||
        static_cast<std::size_t>(std::distance(request.begin(), request.end())) > kMostHeaderFields)
        return kHeadTooLarge;
    // A request of HTTP/1.1 names one host; HTTP/1.0 did not have to. In absolute form the target's authority stands
    // for it, and the field, still needed, is ignored.
    const auto [firstHost, pastHosts] = request.equal_range(http::field::host);
    const auto hosts = std::distance(firstHost, pastHosts);
    const std::optional<std::string_view> authority = targetIn(view(request.target())).authority;
    // An HTTP/1.0 request without the field passes, and two fields fail in any version. An empty
    // field fails too, as isHost refuses empty text.
    if (hosts > 1 || (hosts == 0 && request.version() >= kHttp11) ||
        (hosts == 1 && !isHost(view(firstHost->value()))) || (authority && !isHost(*authority)))
        return kMalformed;
    // A body that is chunked or encoded has no length that bounds it before it comes.
    if (request.count(http::field::transfer_encoding) != 0 || request.count(http::field::content_encoding) != 0)
        return kMalformed;
    // Without a length, a request has no body, which only those of the methods that carry none may lack.
    const auto [firstLength, pastLengths] = request.equal_range(http::field::content_length);
    // A POST without a length ends here, while a GET may give one or not.
    if (firstLength == pastLengths &&
        std::ranges::find(kMethodsWithoutBody, request.method()) == kMethodsWithoutBody.end())
        return kLengthRequired;
    // Only digits: the parser also takes a list of equal ones.
    for (auto length = firstLength; length != pastLengths; ++length) {
        if (!isDigits(view(length->value())))
            return kMalformed;
    }
    // The length has not been held against kLongestBody here.
    return std::nullopt;
}

}  // namespace kro::Server::Http
