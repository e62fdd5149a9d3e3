#pragma once

#include "Scene/Game/Map/BuildingInfo.h"

namespace kro::Game::Playground {

/// Carries buildings over the map until they are put down or put back. A handler may let go of the controller, so a
/// caller holds it for the length of a call.
class BuildingController {
public:
    BuildingController() = default;
    BuildingController(const BuildingController&) = delete;
    BuildingController& operator=(const BuildingController&) = delete;
    virtual ~BuildingController() = default;

    virtual void offset(Cell cells) = 0;
    /// Swaps the axes about the middle building, which turns a line by a quarter.
    virtual void rotate() = 0;
    /// Puts the buildings down where they are; false when they cannot stand there, and so hang on.
    virtual bool finish() = 0;
    /// Puts the buildings back where they last stood.
    virtual void cancel() = 0;

    virtual const Map::BuildingList& buildings() const = 0;
};

}  // namespace kro::Game::Playground
