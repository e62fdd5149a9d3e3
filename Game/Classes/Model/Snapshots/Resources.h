#pragma once

#include <array>

#include "Model/Config/ModelTypes.h"

namespace kro::Game::Model {

namespace Data {
class Resource;
}

/// An amount of each of the four resources. Any other type reads as 0 and ignores changes.
class Resources {
public:
    int gold() const { return resources(ResourceType::Gold); }
    int elixir() const { return resources(ResourceType::Elixir); }
    int darkElixir() const { return resources(ResourceType::DarkElixir); }
    int gems() const { return resources(ResourceType::Gems); }

    int resources(ResourceType type) const;
    void setResource(ResourceType type, int amount);
    void addResource(const Data::Resource& resource);
    void clear() { _amounts = {}; }

    bool operator==(const Resources&) const = default;

private:
    std::array<int, 4> _amounts{};
};

}  // namespace kro::Game::Model
