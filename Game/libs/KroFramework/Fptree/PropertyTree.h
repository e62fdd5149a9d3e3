#pragma once

#include <string>
#include <string_view>

#include <boost/property_tree/ptree_fwd.hpp>

#include "KroFramework/Fptree/FptNode.h"

namespace kro {

/// Builds a tree, in `FptStrStore`, of a property tree: children with children become objects and the others leaves.
FptNode* clone(const boost::property_tree::ptree& tree, const char* key = nullptr);

/// The packed block of a JSON text. Order and repeated keys are kept, scalars become their text, and the entries of a
/// list get empty keys. Throws `std::runtime_error` with "NAME:LINE: reason".
std::string packJson(std::string_view json, std::string_view name);

}  // namespace kro
