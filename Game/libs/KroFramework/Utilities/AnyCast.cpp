/*
 * Logs a warning with the held and the wanted type in readable form, calling it "a value" when no
 * name was given.
 */
#include "KroFramework/Utilities/AnyCast.h"

#include <boost/core/demangle.hpp>

#include "Engine/Base/Log.h"

namespace kro::Utilities::detail {

void warnOfWrongType(const std::type_info& held, const std::type_info& wanted, std::string_view name) {
    engine::log::warning(name.empty() ? "a value" : name, " holds ", boost::core::demangle(held.name()),
                         " but is read as ", boost::core::demangle(wanted.name()));
}

}  // namespace kro::Utilities::detail
