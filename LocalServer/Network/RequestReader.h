#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <boost/beast/http/parser.hpp>

#include "LocalServer/Network/HttpRules.h"

namespace kro::Server::Http {

/// One request as its bytes arrive, in pieces of any size: the head and the body that it announces must come whole,
/// each within its bounds. It reads bytes only; what arrives, and when, is the connection's.
class RequestReader {
public:
    enum class Progress {
        /// More is to come.
        Coming,
        /// The head is whole and good, and the client waits to hear so before it sends the body.
        Continue,
        /// `request` holds it.
        Whole,
        /// `refusal` holds the whole answer; nothing more is read.
        Refused,
    };

    RequestReader();

    /// Takes the bytes that have arrived since the last call. Once the request is whole or refused, it takes no more.
    Progress take(std::string_view bytes);

    /// Once `take` has found it whole.
    const Request& request() const { return _parser.get(); }
    /// Once `take` has refused the request.
    std::string_view refusal() const { return _refusal; }

private:
    /// Hands the parser what it has not taken yet: the head only once it is whole, and then the body as it comes.
    Progress parse();
    /// The first line of a head that the parser has not begun to take, when it ends in "\r\n"; empty otherwise.
    std::string_view requestLine() const;
    /// A request line of a later minor version of 1 is read as one of 1.1: false when it is not one.
    bool readAsHttp11();
    std::string_view refusalFor(const boost::beast::error_code& error) const;
    Progress refuseWith(std::string_view answer);

    http::request_parser<http::string_body> _parser;
    /// What has arrived that the parser has not taken: a part of the head that has not ended, or the body's start.
    std::string _unparsed;
    std::size_t _headLength = 0;
    /// How far the unended head has been looked through for bare line feeds.
    std::size_t _scanned = 0;
    std::string_view _refusal;
    /// The parser has refused the version of a request line that has not ended, and is given it again once it has.
    bool _awaitsLineEnd = false;
};

}  // namespace kro::Server::Http
