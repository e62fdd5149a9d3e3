#pragma once

#include "LocalServer/LocalServer.h"

namespace kro::Server {

/// The servers would only say that they cannot start. This says which option stands in the way, and why, by throwing
/// a `std::runtime_error` that begins with the option's name.
void checkOptions(const Options& options);

}  // namespace kro::Server
