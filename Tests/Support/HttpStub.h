#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kro::Testing {

/// A real HTTP server on loopback that records what it is sent and gives every POST the same prepared reply.
class HttpStub {
public:
    struct Request {
        std::string path;
        std::string body;
        std::string cookie;
    };

    struct Reply {
        std::string body;
        std::map<std::string, std::string> headers;
        int status = 200;
    };

    HttpStub();
    ~HttpStub();

    /// "http://127.0.0.1:PORT".
    const std::string& url() const { return _url; }

    void replyWith(Reply reply);
    std::vector<Request> requests() const;

private:
    struct State;

    std::unique_ptr<State> _state;
    std::string _url;
};

/// Drains the main queue until every HTTP request has had its callback.
void finishHttpRequests();

}  // namespace kro::Testing
