#pragma once

#include "Engine/Nodes/Layer.h"
#include "KroFramework/Core/Entity.h"

namespace kro::Game {

/// Swallows every touch while it and its parent are visible.
class CloudsToucher : public engine::ColorLayer {
public:
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
};

/// The clouds that hide a scene switch. Their animations come from the model.
class CloudsLayer : public Core::Entity {
public:
    void onNodeLoaded() override;
    void onEnter() override;

private:
    CloudsToucher* _toucher = nullptr;
};

}  // namespace kro::Game
