#include "LocalServer/Network/RequestReader.h"

#include <algorithm>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>

namespace kro::Server::Http {

RequestReader::RequestReader() {
    _parser.header_limit(kLongestHead);
    _parser.body_limit(kLongestBody);
}

RequestReader::Progress RequestReader::take(std::string_view bytes) {
    if (!_refusal.empty())
        return Progress::Refused;
    if (_parser.is_done())
        return Progress::Whole;
    _unparsed.append(bytes);
    if (bytes.find('\n') != std::string_view::npos)
        _awaitsLineEnd = false;
    return parse();
}

RequestReader::Progress RequestReader::parse() {
    bool continues = false;
    while (!_awaitsLineEnd && !_parser.is_done() && !_unparsed.empty()) {
        const bool hadHead = _parser.is_header_done();
        boost::beast::error_code error;
        const std::size_t used = _parser.put(boost::asio::buffer(_unparsed), error);
        if (error == http::error::bad_version && !hadHead) {
            if (readAsHttp11())
                continue;
            // The parser judges the version as soon as it has come, before its line ends; only the whole line tells
            // a later version of ours from another protocol.
            if (_unparsed.find('\n') == std::string::npos) {
                _awaitsLineEnd = true;
                break;
            }
        }
        if (error && error != http::error::need_more)
            return refuseWith(refusalFor(error));
        _unparsed.erase(0, used);
        _scanned -= std::min(_scanned, used);
        if (!hadHead)
            _headLength += used;
        if (!hadHead && _parser.is_header_done()) {
            if (const std::optional<std::string_view> refusal = refusalOfHead(_parser.get(), _headLength))
                return refuseWith(*refusal);
            // A client may wait to hear that its head is taken before it sends the body; one that has begun it does
            // not.
            const Request& request = _parser.get();
            continues = !_parser.is_done() && _unparsed.empty() && request.version() >= kHttp11 &&
                        boost::beast::iequals(request[http::field::expect], "100-continue");
        }
        if (error || used == 0)
            break;
    }
    if (_parser.is_done())
        return Progress::Whole;
    if (!_parser.is_header_done()) {
        // The head can only end beyond its bound.
        if (_headLength + _unparsed.size() >= kLongestHead)
            return refuseWith(kHeadTooLarge);
        // The parser looks for the end of the head only at a line that is "\r\n" alone, so one whose lines end in
        // a bare line feed would wait for its deadline.
        for (; _scanned < _unparsed.size(); ++_scanned) {
            if (_unparsed[_scanned] == '\n' && (_scanned == 0 || _unparsed[_scanned - 1] != '\r'))
                return refuseWith(kMalformed);
        }
    }
    return continues ? Progress::Continue : Progress::Coming;
}

std::string_view RequestReader::requestLine() const {
    // The parser has taken nothing of a head that it refuses.
    const std::size_t lineEnd = _unparsed.find('\n');
    if (_headLength != 0 || lineEnd == std::string::npos || lineEnd == 0 || _unparsed[lineEnd - 1] != '\r')
        return {};
    return std::string_view(_unparsed).substr(0, lineEnd - 1);
}

bool RequestReader::readAsHttp11() {
    // The parser takes only 1.0 and 1.1.
    constexpr std::string_view kHttp11Version = "HTTP/1.1";
    const std::string_view line = requestLine();
    const std::optional<int> version = versionEnding(line);
    if (!version || *version / 10 != 1 || *version <= kHttp11)
        return false;
    _unparsed.replace(line.size() - kHttp11Version.size(), kHttp11Version.size(), kHttp11Version);
    return true;
}

std::string_view RequestReader::refusalFor(const boost::beast::error_code& error) const {
    if (error == http::error::header_limit)
        return kHeadTooLarge;
    if (error == http::error::bad_version) {
        const std::optional<int> version = versionEnding(requestLine());
        return version && *version / 10 != 1 ? kVersionNotSupported : kMalformed;
    }
    // A length beyond 64 bits is beyond the longest body too.
    if (error == http::error::body_limit ||
        (error == http::error::bad_content_length && announcesEndlessBody(_unparsed)))
        return kBodyTooLarge;
    return kMalformed;
}

RequestReader::Progress RequestReader::refuseWith(std::string_view answer) {
    _refusal = answer;
    // What has come is no longer needed.
    _unparsed = std::string();
    return Progress::Refused;
}

}  // namespace kro::Server::Http
