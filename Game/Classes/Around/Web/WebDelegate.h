#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Around/Web/WebReplies.h"
#include "Engine/Base/Clock.h"

namespace engine {
struct HttpResponse;
}

namespace kro::Game::Around::Web {

/// A request that waits for its reply.
struct WebDelegateData {
    static inline int s_nTagCount = 0;

    std::string tag = "msgtag" + std::to_string(++s_nTagCount);
    engine::Clock::Duration startTime = engine::Clock::monotonic();
    std::function<void(const std::string& text)> onResponse;
};

/// The client of the web server, on the main thread. Every operation tells whether its request was sent, and then
/// calls back exactly once. A callback may be empty; what it captures is kept until the reply has been handled.
class WebDelegate {
public:
    template <class Reply>
    using Callback = std::function<void(const Reply&)>;
    using CodeCallback = Callback<int>;

    static WebDelegate* getInstance();

    bool Init(const std::string& baseUrl);

    bool UpdateConfig(int cfgtime, Callback<ConfigReply> callback);
    bool Login(std::string_view aid, std::string_view pwd, int pid, int sid, std::string_view did,
               Callback<LoginReply> callback, bool passType, bool autoRegister);
    bool Register(std::string_view aid, std::string_view pwd, int pid, int sid, std::string_view did,
                  Callback<RegisterReply> callback);
    bool BindAccount(std::string_view aid, std::string_view pwd, int pid, int sid, std::string_view did,
                     CodeCallback callback);
    bool Announce(CodeCallback callback);

    bool TurnTableRewards(std::string_view userid, Callback<RewardsReply> callback);
    bool TurnTableRoll(std::string_view userid, Callback<RollReply> callback, bool batch);
    bool ChangeGoods(std::string_view userid, int type, int id, int level, int amount, int reason,
                     CodeCallback callback);
    bool ShareResult(bool read, Callback<ShareReply> callback);

    bool RemoteLog(std::string_view uid, std::string_view data, CodeCallback callback);

    /// Sends one line, until the server answers one with a code above 0.
    [[gnu::format(printf, 3, 4)]] void RemoteLog(const char* uid, const char* format, ...);

    /// Drops the waiting callbacks, and what they hold, when the application ends.
    void abandonRequests() { _pendingRequests.clear(); }

private:
    WebDelegate() = default;

    template <class Reply>
    bool send(std::string_view path, std::string body, Reply (*parse)(const std::string&), Callback<Reply> callback);
    bool HttpRequest(const std::string& url, std::string body, WebDelegateData record);
    void onHttpResponse(const engine::HttpResponse& response);
    void OnRemoteLog(int code);

    void AddData(WebDelegateData record) { _pendingRequests.push_back(std::move(record)); }
    const WebDelegateData* GetData(std::string_view tag) const;
    void RemoveData(std::string_view tag);

    std::string _baseUrl;
    std::vector<WebDelegateData> _pendingRequests;
    bool _remoteLogEnabled = true;
};

}  // namespace kro::Game::Around::Web
