/*
 * Sends each POST from a worker thread through one reused curl handle and brings the answer back
 * to the main thread. `post` keeps the callback in `_callbacks` and queues only an id and the
 * request; the worker's `run` takes the jobs one at a time and posts each response to the
 * `MainQueue`, where `deliver` finds the callback by its id. `_callbacks` has no lock, so `post`,
 * `deliver` and `shutDown` belong on the main thread; `_mutex` guards only the job queue.
 */
#include "Engine/Platform/HttpClient.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "Engine/Platform/MainQueue.h"

namespace engine {
namespace {

// Far more than any reply of ours; a peer that sends on and on fails the transfer instead of filling the memory.
constexpr std::size_t kMaxResponseBytes = 8 << 20;
constexpr int kPollMilliseconds = 1000;

// Returning less than `count` makes curl fail the transfer. The limit of 8,388,608 bytes holds for
// header and body separately: with 8,388,000 bytes kept, a piece of 1,000 is refused whole.
std::size_t appendTo(char* bytes, std::size_t, std::size_t count, void* destination) {
    auto& text = *static_cast<std::string*>(destination);
    if (text.size() + count > kMaxResponseBytes)
        return 0;
    text.append(bytes, count);
    return count;
}

}  // namespace

class HttpClient::Worker {
public:
    void enqueue(std::uint64_t id, HttpRequest request) {
        const std::lock_guard lock(_mutex);
        _jobs.push_back({id, std::move(request)});
        _jobArrived.notify_one();
    }

private:
    struct Job {
        std::uint64_t id;
        HttpRequest request;
    };

    void run(const std::stop_token& stop) {
        // Runs on the thread that asks for the stop, and cuts short a poll that could otherwise
        // last a full second.
        const std::stop_callback interruptTransfer(stop, [this] { curl_multi_wakeup(_multi.get()); });
        std::unique_lock lock(_mutex);
        // The wait also answers true when a stop comes while jobs are queued, so the stop needs
        // its own check.
        while (_jobArrived.wait(lock, stop, [this] { return !_jobs.empty(); }) && !stop.stop_requested()) {
            const Job job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            // The capture runs the transfer here, on the worker and without the lock, so `enqueue`
            // never waits for the network. Only the body runs on the main thread.
            MainQueue::post([id = job.id, response = transfer(job.request, stop)] { shared().deliver(id, response); });
            lock.lock();
        }
    }

    HttpResponse transfer(const HttpRequest& request, const std::stop_token& stop) {
        HttpResponse response{.tag = request.tag};
        std::array<char, CURL_ERROR_SIZE> error{};

        CURL* curl = _curl.get();
        curl_easy_reset(curl);  // The cookies stay.
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        // Curl keeps the pointer and does not copy the body, so `request` must outlive the
        // transfer. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_COOKIELIST, "");  // Turns cookies on; naming no file would leak at each reset.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error.data());
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendTo);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.header);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
        // Requests are minutes apart, and an idle connection would only tie up the server.
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        // No proxy can reach this machine's own servers.
        if (request.url.starts_with("http://127.0.0.1:") || request.url.starts_with("http://localhost:"))
            curl_easy_setopt(curl, CURLOPT_PROXY, "");

        const CURLcode result = perform(stop);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // The handle outlives this call but the buffer does not.
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
        response.status = static_cast<int>(status);
        response.completed = result == CURLE_OK;
        if (!response.completed)
            response.error = error.front() ? error.data() : curl_easy_strerror(result);
        return response;
    }

    /// Like curl_easy_perform, but a stop ends it at once.
    CURLcode perform(const std::stop_token& stop) {
        CURLM* multi = _multi.get();
        curl_multi_add_handle(multi, _curl.get());
        int running = 0;
        // A wakeup that falls between the stop check and the poll is not lost: it makes the next
        // poll return at once.
        while (curl_multi_perform(multi, &running) == CURLM_OK && running > 0 && !stop.stop_requested())
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);

        int waiting = 0;
        const CURLMsg* done = curl_multi_info_read(multi, &waiting);
        // A stopped transfer leaves no message and so counts as aborted. The result is copied
        // before the handle is removed, because the message does not survive that.
        const CURLcode result = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi, _curl.get());
        return result;
    }

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _curl{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{curl_multi_init(), curl_multi_cleanup};
    std::mutex _mutex;
    std::condition_variable_any _jobArrived;
    std::deque<Job> _jobs;
    // Last on purpose: the thread starts when all it uses is built, and is stopped and joined
    // before any of it is destroyed.
    std::jthread _thread{[this](const std::stop_token& stop) { run(stop); }};
};

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

// Defined here because `Worker` is an incomplete type in the header.
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

void HttpClient::post(HttpRequest request, Callback callback) {
    if (!_worker)
        _worker = std::make_unique<Worker>();
    // Ids go on counting after `shutDown`, so a late response from an earlier worker cannot match
    // a newer request.
    _callbacks.emplace(++_lastId, std::move(callback));
    _worker->enqueue(_lastId, std::move(request));
}

void HttpClient::shutDown() {
    // Destroying the worker requests the stop, joins the thread and frees the handle with its
    // cookies. The next `post` builds a new one.
    _worker.reset();
    _callbacks.clear();
}

void HttpClient::deliver(std::uint64_t id, const HttpResponse& response) {
    // The entry leaves the map before its callback runs, so the callback may itself post or shut
    // down. An unknown id, as after `shutDown`, is ignored.
    if (const auto entry = _callbacks.extract(id); entry && entry.mapped())
        entry.mapped()(response);
}

}  // namespace engine
