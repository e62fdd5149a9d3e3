/*
 * Keeps the colour and level of a building's stone as writable properties and derives its value
 * from them at each read, so a changed stone takes effect without further steps. The message to
 * the attacker then applies the red or purple effect.
 */
#include "Components/Defence/MagicStone.h"

#include "Engine/Base/Log.h"
#include "Model/GameModel.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<MagicStone> kCreatable{"magicStone"};

}  // namespace

void MagicStone::onAttach() {
    registerWritableProperty(ENTITY_PROPERTY_MAGIC_STONE_TYPE, &MagicStone::_stoneType);
    registerWritableProperty(ENTITY_PROPERTY_MAGIC_STONE_LEVEL, &MagicStone::_stoneLevel);
    registerProperty(ENTITY_PROPERTY_MAGIC_STONE_VALUE, &MagicStone::magicStoneValue);
    registerMessageHandler(NOTIRICATION_MAGIC_STONE_TO_ATTACKER, &MagicStone::onNOTIRICATION_MAGIC_STONE_TO_ATTACKER);
}

float MagicStone::magicStoneValue() const {
    if (_stoneType.empty())
        return 0;
    // A stone that the table does not know is logged and counts as 0, the same as no stone.
    if (const auto& stone = Model::GameModel::sharedInstance()->magicStoneConfigOfName(_stoneType, _stoneLevel))
        return stone->effectValue;
    engine::log::error("ERROR! can't find Magic Stone ConfigElement");
    return 0;
}

void MagicStone::onNOTIRICATION_MAGIC_STONE_TO_ATTACKER() {
    // The life bonus is cut to a whole number, so 150.9 adds 150. An entity without life gets
    // nothing from a red stone.
    if (_stoneType == Model::MAGICSTONE_TYPE_RED_STR && entity()->hasProperty(ENTITY_PROPERTY_LIFE))
        setEntityProperty(ENTITY_PROPERTY_EXTRALIFE, static_cast<int>(magicStoneValue()));
    else if (_stoneType == Model::MAGICSTONE_TYPE_PURPLE_STR)
        sendMessage(NOTIFICATION_ATTACKER_MAGIC_SPEED_UP);
}

}  // namespace kro::Game::Components
