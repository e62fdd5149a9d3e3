#pragma once

#include <functional>

#include "Scene/Game/Touch/BuildingController.h"

namespace kro::Game::Playground {

/// Moves one building, or a line of walls as a whole.
class BuildingMoveController final : public BuildingController {
public:
    /// At the first change after a finish, a cancel or the construction. `hung` tells that they were not put down.
    using BeginHandler = std::function<void(const Map::BuildingList&, bool hung)>;
    using FinishedHandler = std::function<void(bool placed, bool moved, const Map::BuildingList&)>;
    using CanceledHandler = std::function<void(const Map::BuildingList&)>;

    /// There is at least one building.
    explicit BuildingMoveController(Map::BuildingList buildings);
    ~BuildingMoveController() override;

    void setBeginEventHandler(BeginHandler handler) { _onBegin = std::move(handler); }
    void setFinishedEventHandler(FinishedHandler handler) { _onFinished = std::move(handler); }
    void setCanceledEventHandler(CanceledHandler handler) { _onCanceled = std::move(handler); }

    Cell totalOffset() const { return _totalOffset; }

    void offset(Cell cells) override;
    void rotate() override;
    bool finish() override;
    void cancel() override;
    const Map::BuildingList& buildings() const override { return _buildings; }

private:
    void beginChange();
    /// Moves every building by its own offset; or none, with false, when one of them would leave the map.
    bool offsetEach(const std::function<Cell(const Map::BuildingInfo&)>& offsetOf);

    Map::BuildingList _buildings;
    BeginHandler _onBegin;
    FinishedHandler _onFinished;
    CanceledHandler _onCanceled;
    Cell _totalOffset;
    bool _firstChange = true;
    bool _hung = false;
};

}  // namespace kro::Game::Playground
