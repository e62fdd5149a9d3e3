#pragma once

#include "Scene/Game/Touch/BuildingMoveController.h"

namespace kro::Game::Playground {

/// Carries a building from the shop. No touch puts it down or back: it hangs until it is confirmed or cancelled.
class BuildingCreationController final : public BuildingController {
public:
    using Handler = std::function<void(const Map::BuildingInfoPtr&)>;

    explicit BuildingCreationController(const Map::BuildingInfoPtr& building) : _moveController({building}) {}

    void setFinishedEventHandler(Handler handler);
    void setCanceledEventHandler(Handler handler) { _onCanceled = std::move(handler); }

    const Map::BuildingInfoPtr& building() const { return buildings().front(); }

    /// Ends in the finished handler, if the building can stand where it is.
    void finishCreation() { _moveController.finish(); }
    void cancelCreation();

    void offset(Cell cells) override { _moveController.offset(cells); }
    void rotate() override { _moveController.rotate(); }
    bool finish() override { return false; }
    void cancel() override {}
    const Map::BuildingList& buildings() const override { return _moveController.buildings(); }

private:
    BuildingMoveController _moveController;
    Handler _onCanceled;
};

}  // namespace kro::Game::Playground
