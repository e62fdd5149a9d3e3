/*
 * Stores the amounts in an array indexed by the distance of a type from `Gold`, with each access
 * checked against the array's size.
 */
#include "Model/Snapshots/Resources.h"

#include "Model/Config/Arithmetic.h"
#include "Model/Config/CDataConfig.h"

namespace kro::Game::Model {

namespace {

// Out of range for any type but the four.
std::size_t indexOf(ResourceType type) {
    // Gold gives 0. A type below it wraps round to a huge unsigned number, so one upper bound
    // check catches both sides.
    return static_cast<std::size_t>(type) - static_cast<std::size_t>(ResourceType::Gold);
}

}  // namespace

int Resources::resources(ResourceType type) const {
    return indexOf(type) < _amounts.size() ? _amounts[indexOf(type)] : 0;
}

void Resources::setResource(ResourceType type, int amount) {
    if (indexOf(type) < _amounts.size())
        _amounts[indexOf(type)] = amount;
}

void Resources::addResource(const Data::Resource& resource) {
    const auto type = Data::CDataConfig::ToResourceType(resource.type());
    // The sum stops at the limit of int instead of overflowing.
    setResource(type, saturatingAdd(resources(type), resource.amount()));
}

}  // namespace kro::Game::Model
