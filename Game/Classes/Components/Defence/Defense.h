#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Marks a building as one that shoots, and keeps the flags by which the rest of the battle paces its shooting. The
/// worker looks for a target only while all of them read false.
class Defense : public GameComponent {
public:
    /// The target has become invalid: frees the building for the next search once its attack loop has run out.
    void DelayedResetFlag();

protected:
    void onAttach() override;

private:
    void onTargetSelected(const Core::Message& message);
    void onEntityDie(const Core::Message& message);

    std::shared_ptr<Core::Entity> _currentTarget;
    float _bulletDuration = 0;
    bool _delayFindTarget = false;
    bool _resetPending = false;
    bool _preparingAttack = false;
    bool _delayStopAttack = false;
};

}  // namespace kro::Game::Components
