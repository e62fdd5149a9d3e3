#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

#include "LocalServer/Requests/Lists.h"
#include "LocalServer/Rules/Snapshots.h"
#include "Model/Net/Envelope.h"

namespace kro::Server {

struct Reply {
    Result result = Result::Ok;
    std::optional<std::string> body;
};

/// Leads each request of a logged-in player to its handler. A handler gives the reply's message, a `Result`, or
/// nothing for a bare success; it refuses by throwing a `Refusal`.
class Router {
public:
    /// Whom the `user_id` of a request may name.
    enum class Names { Sender, Anybody };

    /// Looks at a request's bytes before they are read, so that a list longer than the game sends costs no more than a
    /// glance: it refuses the request, or gives the bytes to read in their place; none reads them as they are.
    using Glance = std::optional<std::string> (*)(Village&, std::string_view body);

    Router();

    Reply route(Village& sender, FrameType type, const std::string& body) const;

    template <class Request, class Answer>
    void on(FrameType type, Answer (*handle)(Village&, const Request&), Names names = Names::Sender) {
        on(type, handle, nullptr, names);
    }

    template <class Request, class Answer>
    void on(FrameType type, Answer (*handle)(Village&, const Request&), Glance glance, Names names = Names::Sender) {
        _handlers[type] = [handle, glance, names](Village& sender, const std::string& body) -> Reply {
            const std::optional<std::string> instead = glance ? glance(sender, body) : std::nullopt;
            const auto request = Net::parse<Request>(instead ? *instead : body);
            require(request.has_value(), Result::BadRequest, "malformed request");
            // Not every request names an account.
            static_cast<void>(names);
            if constexpr (requires { request->user_id(); }) {
                require(names == Names::Anybody || request->user_id() == sender.uid(), Result::NotAllowed,
                        "not your account");
            }

            if constexpr (std::is_void_v<Answer>) {
                handle(sender, *request);
                return {};
            } else if constexpr (std::is_same_v<Answer, Result>) {
                return {handle(sender, *request)};
            } else {
                return {Result::Ok, Net::serialize(handle(sender, *request)).value()};
            }
        };
    }

private:
    std::map<FrameType, std::function<Reply(Village&, const std::string&)>> _handlers;
};

void routePlayerRequests(Router& router);
void routeBuildingRequests(Router& router);
void routeArmyRequests(Router& router);
void routeShopRequests(Router& router);
void routeBattleRequests(Router& router);
void routeUnionRequests(Router& router);
void routeSocialRequests(Router& router);
void routeProgressRequests(Router& router);

}  // namespace kro::Server
