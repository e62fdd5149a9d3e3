#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;   ///< http or https.
    std::string body;  ///< Sent as a form.
    std::string tag;   ///< Comes back in the response.
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
};

struct HttpResponse {
    std::string tag;
    bool completed = false;  ///< The transfer ran to its end, whatever the status.
    int status = 0;
    std::string error;
    std::string header;  ///< As it came, from the status line on.
    std::string body;    ///< As it came, not inflated.
};

/// Asynchronous POST. Requests run in order on a thread of their own, with cookies kept and certificates verified.
/// Callbacks stay on the main thread, so they may hold game objects.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient& shared();

    void post(HttpRequest request, Callback callback);

    /// The requests whose callback has not run yet.
    std::size_t pendingCount() const { return _callbacks.size(); }

    /// Abandons every request without calling back, forgets the cookies and joins the thread.
    void shutDown();

private:
    class Worker;

    HttpClient();
    ~HttpClient();
    void deliver(std::uint64_t id, const HttpResponse& response);

    std::uint64_t _lastId = 0;
    std::map<std::uint64_t, Callback> _callbacks;
    std::unique_ptr<Worker> _worker;
};

}  // namespace engine
