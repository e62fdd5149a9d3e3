#pragma once

#include <boost/beast/http/status.hpp>

#include "LocalServer/Network/HttpRules.h"
#include "LocalServer/Network/WebPort.h"

namespace kro::Server::Http {

/// With its length and no body, for a client that it leaves to close the connection.
Answer empty(http::status status);

/// Every answer is whole and sent once, whatever range the request asks of it: the handler's for a POST to one of
/// its paths, and otherwise an empty one.
Answer answerTo(const Request& request, const WebPort::Handler& handler);

/// Sends the answer within the write time-out, which holds while the server stops too, or gives up on a client that
/// is gone or too slow to take it.
void write(int socket, Answer& answer);

}  // namespace kro::Server::Http
