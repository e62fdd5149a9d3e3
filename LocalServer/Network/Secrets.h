#pragma once

#include <string>
#include <string_view>

namespace kro::Server {

/// 128 bits from the system's generator, in hexadecimal.
std::string randomSecret();

/// A salted and stretched hash, in hexadecimal.
std::string hashSecret(std::string_view secret, std::string_view salt);

/// Takes the same time wherever the two differ.
bool isSameSecret(std::string_view one, std::string_view other);

}  // namespace kro::Server
