/*
 * Gives configuration keys for boosts and new users one shared constant each. The quoted text is
 * the key itself and can differ from the constant's name, as "ResourceProduction" does from
 * RESOURCE_PRODUCT.
 */
#pragma once

#include "KroFramework/Core/Name.h"

namespace kro::Game::Model::Data {

// The Mins, Multiplier and Cost groups keep one order: resource production, barracks, spell
// factory.
inline constexpr Name DYNC_CFG_RESOURCE_PRODUCT_BOOST_MINS = "ResourceProductionBoostMins";
inline constexpr Name DYNC_CFG_BARRACKS_BOOST_MINS = "BarracksBoostMins";
inline constexpr Name DYNC_CFG_SPELLFACTORY_BOOST_MINS = "SpellFactoryBoostMins";
inline constexpr Name DYNC_CFG_RESOURCE_PRODUCT_BOOST_MULTIPLIER = "ResourceProductionBoostMultiplier";
inline constexpr Name DYNC_CFG_BARRACKS_BOOST_MULTIPLIER = "BarracksBoostMultiplier";
inline constexpr Name DYNC_CFG_SPELLFACTORY_BOOST_MULTIPLIER = "SpellFactoryBoostMultiplier";
inline constexpr Name DYNC_CFG_RESOURCE_PRODUCT_BOOST_COST = "ResourceProductionBoostCost";
inline constexpr Name DYNC_CFG_BARRACKS_BOOST_COST = "BarracksBoostCost";
inline constexpr Name DYNC_CFG_SPELLFACTORY_BOOST_COST = "SpellFactoryBoostCost";
inline constexpr Name DYNC_CFG_NEWUSER_STAT_POINT = "NewUserStatPoint";

}  // namespace kro::Game::Model::Data
