#pragma once

#include <memory>
#include <string_view>

#include "Components/ComponentNames.h"
#include "KroFramework/BehaviorTree/BtTask.h"

namespace kro::Game {

/// The trees that make a troop and a defence fight, for `Entity::setBehaviorTree`. They hold the entity weakly.
std::unique_ptr<BehaviorTree::BtTask> createCharacterBehaviorTree(std::string_view name,
                                                                  const Components::WeakEntity& entity);
std::unique_ptr<BehaviorTree::BtTask> createBuildingBehaviorTree(const Components::WeakEntity& entity);

}  // namespace kro::Game
