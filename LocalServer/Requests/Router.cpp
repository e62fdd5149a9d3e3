/*
 * Builds the table of handlers on construction, one group of requests after another, then leads
 * each request to its handler by frame type, refusing unknown types.
 */
#include "LocalServer/Requests/Router.h"

namespace kro::Server {

Router::Router() {
    routePlayerRequests(*this);
    routeBuildingRequests(*this);
    routeArmyRequests(*this);
    routeShopRequests(*this);
    routeBattleRequests(*this);
    routeUnionRequests(*this);
    routeSocialRequests(*this);
    routeProgressRequests(*this);
}

Reply Router::route(Village& sender, FrameType type, const std::string& body) const {
    return found(lookUp(_handlers, type), "no such request")(sender, body);
}

}  // namespace kro::Server
