#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

// Far beyond what a request takes on a busy machine, and short of the clients' own patience.
constexpr auto kPatience = 5s;

/// Holds each derivation of credentials until the gate opens, or for the patience when it does not.
class DerivationGate {
public:
    void pass() {
        std::unique_lock lock(_mutex);
        ++_arrived;
        _changed.notify_all();
        if (!_changed.wait_for(lock, kPatience, [this] { return _open; }))
            ++_heldTooLong;
    }

    /// False when fewer come within the patience.
    bool awaitArrivals(int count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, kPatience, [&] { return _arrived >= count; });
    }

    void open() {
        const std::lock_guard guard(_mutex);
        _open = true;
        _changed.notify_all();
    }

    /// Those that the gate gave up on: they held up whatever waited for them until the patience ran out.
    int heldTooLong() {
        const std::lock_guard guard(_mutex);
        return _heldTooLong;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _arrived = 0;
    int _heldTooLong = 0;
    bool _open = false;
};

std::string loginForm(const std::string& accountId, const std::string& password) {
    return "aid=" + accountId + "&pwd=" + password + "&pid=0&autoregister=1";
}

using ServerWebLogins = ServerFixture;

TEST_F(ServerWebLogins, DeriveTheirCredentialsWhileTheGameAndTheOtherRequestsAreServed) {
    Player& ann = join("ann");
    DerivationGate gate;
    server->whileDerivingCredentials([&gate] { gate.pass(); });
    WebReply bobsLogin;
    std::thread bob([&] { bobsLogin = ProtocolClient(server->webUrl()).post("/login", loginForm("bob", "bob")); });
    EXPECT_TRUE(gate.awaitArrivals(1));

    // While bob's login derives his credentials, ann's heartbeat and another web request are answered.
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
    EXPECT_EQ(ann.post("/uptcfg").number("code"), 0);
    gate.open();
    bob.join();
    server->whileDerivingCredentials({});
    EXPECT_EQ(gate.heldTooLong(), 0);
    EXPECT_EQ(bobsLogin.number("code"), 0);
    EXPECT_EQ(bobsLogin.text("uid"), server->account("bob"));
}

TEST_F(ServerWebLogins, OfOneNewAccountAtOnceMakeItOnceAndLetInOnlyItsPassword) {
    for (const auto& [account, passwords] :
         {std::pair("carl", std::array{"carl", "carl"}), std::pair("dora", std::array{"dora", "another"})}) {
        SCOPED_TRACE(account);
        DerivationGate together;
        server->whileDerivingCredentials([&together] { together.pass(); });
        std::array<WebReply, 2> replies;
        std::array<std::thread, 2> logins;
        for (std::size_t each = 0; each < logins.size(); ++each) {
            logins[each] = std::thread([&, each, account = account, password = passwords[each]] {
                replies[each] = ProtocolClient(server->webUrl()).post("/login", loginForm(account, password));
            });
        }
        // Both derive before either goes on to the store.
        const bool derivedTogether = together.awaitArrivals(2);
        together.open();
        for (std::thread& login : logins)
            login.join();
        server->whileDerivingCredentials({});
        EXPECT_TRUE(derivedTogether);

        // The account is made once, with the password of whichever came first, and the other password is refused.
        const bool samePassword = std::string_view(passwords[0]) == passwords[1];
        std::string uid;
        std::vector<std::string> admitted;
        std::vector<std::string> refused;
        for (std::size_t each = 0; each < replies.size(); ++each) {
            const WebReply& reply = replies[each];
            if (reply.number("code") == 0) {
                admitted.emplace_back(passwords[each]);
                uid = uid.empty() ? reply.text("uid") : uid;
                EXPECT_EQ(reply.text("uid"), uid);
            } else {
                refused.emplace_back(passwords[each]);
                EXPECT_EQ(reply.number("code"), 2);
            }
        }
        ASSERT_EQ(admitted.size(), samePassword ? 2U : 1U);
        ProtocolClient later(server->webUrl());
        EXPECT_EQ(later.post("/login", loginForm(account, admitted.front())).text("uid"), uid);
        for (const std::string& password : refused)
            EXPECT_EQ(later.post("/login", loginForm(account, password)).number("code"), 2);
    }
}

TEST_F(ServerWebLogins, RegisteringANameThatIsTakenHearsThatItIsTaken) {
    ProtocolClient client(server->webUrl());
    const WebReply registered = client.post("/register", loginForm("erin", "erin"));
    ASSERT_EQ(registered.number("code"), 0);
    const std::string uid = registered.text("user_id");
    ASSERT_FALSE(uid.empty());
    const std::string loggedIn = client.post("/login", loginForm("finn", "finn")).text("uid");

    // Whatever the password, and whether the name was registered or made by a first login.
    for (const auto& [account, password] :
         {std::pair("erin", "erin"), std::pair("erin", "another"), std::pair("finn", "finn")}) {
        SCOPED_TRACE(std::string(account) + ", " + password);
        const WebReply again = client.post("/register", loginForm(account, password));
        EXPECT_EQ(again.number("code"), 3);
        EXPECT_EQ(again.text("user_id"), "");
    }
    EXPECT_EQ(client.post("/login", loginForm("erin", "erin")).text("uid"), uid);
    EXPECT_EQ(client.post("/login", loginForm("finn", "finn")).text("uid"), loggedIn);
}

}  // namespace
}  // namespace kro::Testing
