#pragma once

#include "LocalServer/Rules/Json.h"
#include "LocalServer/Rules/Village.h"

namespace kro::Server {

/// The reply to "/turntable/rewards". The player's next single spin costs what it says.
Json quoteRoulette(Village& player);
/// The reply to "/turntable/roll"; the price and the prizes are booked.
Json spinRoulette(Village& player, bool batch);

}  // namespace kro::Server
