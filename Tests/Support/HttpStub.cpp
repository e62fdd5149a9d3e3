/*
 * Serves prepared replies to HTTP posts from a background thread, so that a test can talk to a
 * real socket. The constructor registers one handler for every path, binds a free port and returns
 * once the server runs. From then on the handler and the test meet in the shared state, under its
 * mutex. The destructor stops the server, which lets the thread end.
 */
#include "Tests/Support/HttpStub.h"

#include <mutex>
#include <thread>

#include <httplib.h>

#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/MainQueue.h"

namespace kro::Testing {

using namespace std::chrono_literals;

struct HttpStub::State {
    httplib::Server server;
    std::mutex mutex;
    Reply reply;
    std::vector<Request> requests;
    // Declared last and so destroyed first: its join is over before the server, the mutex and the
    // lists go.
    std::jthread thread;
};

HttpStub::HttpStub() : _state(std::make_unique<State>()) {
    _state->server.Post(".*", [&state = *_state](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(state.mutex);
        state.requests.push_back({request.path, request.body, request.get_header_value("Cookie")});
        response.status = state.reply.status;
        response.headers.insert(state.reply.headers.begin(), state.reply.headers.end());
        response.set_content(state.reply.body, "application/octet-stream");
    });
    _url = "http://127.0.0.1:" + std::to_string(_state->server.bind_to_any_port("127.0.0.1"));
    _state->thread = std::jthread([&server = _state->server] { server.listen_after_bind(); });
    // A server that is told to stop before it runs never stops.
    while (!_state->server.is_running())
        std::this_thread::yield();
}

HttpStub::~HttpStub() {
    _state->server.stop();
}

void HttpStub::replyWith(Reply reply) {
    const std::lock_guard lock(_state->mutex);
    _state->reply = std::move(reply);
}

std::vector<HttpStub::Request> HttpStub::requests() const {
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

void finishHttpRequests() {
    while (engine::HttpClient::shared().pendingCount() > 0) {
        std::this_thread::sleep_for(1ms);
        engine::MainQueue::drain();
    }
}

}  // namespace kro::Testing
