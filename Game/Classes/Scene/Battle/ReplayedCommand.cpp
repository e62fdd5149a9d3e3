/*
 * Turns a recorded packet back into the notification that repeats it. replayedCommand checks the
 * time and picks by kind; Start and End need no parameters, while the kinds with a payload go
 * through decode. That parses the payload, lets the matching parametersOf overload map its fields
 * to message parameters, and refuses the result if a coordinate is not finite.
 */
#include "Scene/Battle/ReplayedCommand.h"

#include <algorithm>
#include <cmath>

#include "Protocols/battle.pb.h"
#include "Scene/Battle/BattleNames.h"

namespace kro::Game::Battle {

namespace {

using Core::Parameters;
using Model::EntityType;

// Works for each message type that has both source fields; the compiler checks this where it is
// called.
Parameters sourceOf(const auto& command) {
    return {{PARAMETER_SOURCE_OBJECT_ID, command.sourceid()},
            {PARAMETER_SOURCE_OBJECT_TYPE, static_cast<EntityType>(command.sourcetype())}};
}

// The type is fixed to Character and not read from the command, so moves are replayed for
// characters alone.
Parameters walkerOf(const auto& command) {
    return {{PARAMETER_SOURCE_OBJECT_ID, command.sourceid()}, {PARAMETER_SOURCE_OBJECT_TYPE, EntityType::Character}};
}

// Takes the parameters by value and extends that copy, so a caller can pass a temporary.
Parameters withTarget(Parameters parameters, const auto& command) {
    return parameters.set(PARAMETER_TARGET_OBJECT_ID, command.targetid())
        .set(PARAMETER_TARGET_OBJECT_TYPE, static_cast<EntityType>(command.targettype()));
}

engine::Point pointOf(const Point& point) {
    return {point.x(), point.y()};
}

Parameters parametersOf(const PlaceCharacterCommand& command) {
    return {{PARAMETER_POSITION, pointOf(command.position())},
            {PARAMETER_CHARACTER_TYPE, command.type()},
            {PARAMETER_OBJECT_ID, command.characterid()}};
}

Parameters parametersOf(const SelectTargetCommand& command) {
    return withTarget(sourceOf(command), command);
}

Parameters parametersOf(const BeginAttackCommand& command) {
    return withTarget(sourceOf(command), command);
}

// Names the target and the amount but no source, so receivers learn what was hit and not by whom.
Parameters parametersOf(const MakeDamageCommand& command) {
    return withTarget({{PARAMETER_VALUE, command.value()}}, command);
}

Parameters parametersOf(const DieCommand& command) {
    return sourceOf(command);
}

Parameters parametersOf(const EndAttackCommand& command) {
    return sourceOf(command);
}

Parameters parametersOf(const BeginMoveCommand& command) {
    std::vector<engine::Point> path;
    for (const Point& point : command.path())
        path.push_back(pointOf(point));
    return walkerOf(command).set(PARAMETER_PATH, std::move(path));
}

Parameters parametersOf(const EndMoveCommand& command) {
    return walkerOf(command).set(PARAMETER_POSITION, pointOf(command.position()));
}

bool isFinite(engine::Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Recorded cannot be deduced, so each call names it. It also selects the parametersOf overload and
// must therefore fit both the packet's kind and the given id.
template <class Recorded>
Core::MessagePtr decode(Name id, const CommandPacket& packet) {
    Recorded command;
    // Partial parsing accepts a message that lacks required fields, which then read as their
    // defaults; malformed bytes fail.
    if (!command.ParsePartialFromString(packet.parameter()))
        return nullptr;
    Parameters parameters = parametersOf(command);
    // Both parameters are asked for whatever the kind, which relies on get giving a finite point
    // and an empty path where a command has none.
    if (!isFinite(parameters.get(PARAMETER_POSITION)) || !std::ranges::all_of(parameters.get(PARAMETER_PATH), isFinite))
        return nullptr;
    return Core::Message::create(id, std::move(parameters));
}

}  // namespace

Core::MessagePtr replayedCommand(const CommandPacket& packet) {
    // Tested before the kind, so even a Start or End packet is refused when its time is NaN or
    // infinite.
    if (!std::isfinite(packet.time()))
        return nullptr;

    // A new kind needs a case here, and a parametersOf overload if it carries a payload; until
    // then it gives null.
    switch (packet.command()) {
        case Command_Start: return Core::Message::create(NOTIFY_BATTLE_COMMAND_START);
        case Command_End: return Core::Message::create(NOTIFY_BATTLE_COMMAND_END);
        case Command_PlaceCharacter:
            return decode<PlaceCharacterCommand>(NOTIFY_BATTLE_COMMAND_PLACE_CHARACTER, packet);
        case Command_SelectTarget: return decode<SelectTargetCommand>(NOTIFY_BATTLE_COMMAND_SELECT_TARGET, packet);
        case Command_MakeDamage: return decode<MakeDamageCommand>(NOTIFY_BATTLE_COMMAND_MAKE_DAMAGE, packet);
        case Command_Die: return decode<DieCommand>(NOTIFY_BATTLE_COMMAND_DIE, packet);
        case Command_BeginMove: return decode<BeginMoveCommand>(NOTIFY_BATTLE_COMMAND_BEGIN_MOVE, packet);
        case Command_EndMove: return decode<EndMoveCommand>(NOTIFY_BATTLE_COMMAND_END_MOVE, packet);
        case Command_BeginAttack: return decode<BeginAttackCommand>(NOTIFY_BATTLE_COMMAND_BEGIN_ATTACK, packet);
        case Command_EndAttack: return decode<EndAttackCommand>(NOTIFY_BATTLE_COMMAND_END_ATTACK, packet);
        default: return nullptr;
    }
}

}  // namespace kro::Game::Battle
