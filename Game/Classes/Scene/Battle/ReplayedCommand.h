#pragma once

#include "KroFramework/Core/Message.h"

namespace kro::Game::Battle {

class CommandPacket;

/// The notification that re-issues a packet. Null for a kind that is not re-issued, and for a packet that is damaged or
/// holds a number that is not finite.
Core::MessagePtr replayedCommand(const CommandPacket& packet);

}  // namespace kro::Game::Battle
