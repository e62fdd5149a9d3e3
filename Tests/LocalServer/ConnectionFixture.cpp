/*
 * Starts servers under chosen connection limits and times logins against them, through a full
 * client, an HTTP library or a bare socket. Each start replaces the running server and reads its
 * web port anew, so ports and clients taken from the one before no longer apply.
 */
#include "Tests/LocalServer/ConnectionFixture.h"

#include <httplib.h>

namespace kro::Testing {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<ProtocolClient> intruder(const std::string& webUrl, int port, const std::string& from) {
    auto client = std::make_unique<ProtocolClient>(webUrl);
    client->open(from);
    client->connectTo(port);
    return client;
}

std::string formPost(const std::string& path, const std::string& form, const std::string& headers,
                     const std::string& host) {
    // The length is counted from the form itself: "id=7" announces 4.
    return "POST " + path + " HTTP/1.1\r\nHost: " + host + "\r\n" + headers +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) +
           "\r\n\r\n" + form;
}

void ServerConnections::startServer(const ConnectionLimits& limits) {
    server.reset();
    server.emplace(
        Server::Options{.dataFolder = folder.path(), .contentFolder = contentFolder(), .seed = 1, .limits = limits});
    const std::string url = server->webUrl();
    webPort = std::stoi(url.substr(url.rfind(':') + 1));
}

ConnectionLimits ServerConnections::shortLimits() {
    ConnectionLimits limits;
    limits.loginDeadline = 5s;
    limits.quietLimit = 4s;
    // Shorter than the quiet limit, so a connection that stops within a frame is closed for that
    // first.
    limits.framePause = 2s;
    limits.acceptPause = 200ms;
    limits.webRequestDeadline = 2s;
    return limits;
}

double ServerConnections::secondsToLogIn(ProtocolClient& player, const std::string& name) {
    const auto start = Clock::now();
    // A failed expectation does not return early, so a time comes back even then.
    EXPECT_EQ(player.logIn(name).user_info().user_id(), player.uid());
    EXPECT_EQ(player.ask(FrameType::HeartBeat).code(), 0);
    return secondsSince(start);
}

std::optional<double> ServerConnections::secondsToLogInOnTheWeb() {
    httplib::Client client(server->webUrl());
    client.set_read_timeout(15s);
    const auto start = Clock::now();
    const auto reply =
        client.Post("/login", "aid=ann&pwd=ann&pid=0&autoregister=1", "application/x-www-form-urlencoded");
    // Any status but 200 counts as unanswered too.
    if (!reply || reply->status != 200)
        return std::nullopt;
    return secondsSince(start);
}

int ServerConnections::logIn(ProtocolClient& player, const std::string& name) {
    player.webLogin(name);
    // A refusal comes back as its code, such as 31, for the caller to judge.
    return player.gameLogin().code();
}

}  // namespace kro::Testing
