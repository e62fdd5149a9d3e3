#pragma once

#include <optional>
#include <string_view>

#include <boost/property_tree/ptree.hpp>

namespace kro::Utilities {

/// Reads JSON that came from outside. Nothing when it is not valid, or nests deeper than any honest sender's.
std::optional<boost::property_tree::ptree> readJson(std::string_view text);

}  // namespace kro::Utilities
