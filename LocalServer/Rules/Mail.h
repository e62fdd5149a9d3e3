#pragma once

#include "LocalServer/PlayerEditor.h"
#include "LocalServer/Rules/World.h"

namespace kro::Server {

/// What push 1001 tells a client to fetch again.
enum class Stale { Inbox = 1, GlobalRank = 2 };

void notify(World& world, const std::string& uid, Stale what);

/// Puts a mail into the inbox: one to claim when there are awards, else a plain one.
Stored::Mail& sendMail(World& world, Stored::Player& reader, std::string_view textId, std::string_view argument = {},
                       const std::vector<Award>& awards = {});

/// Makes the awards of a mail wait for a typed code.
void lockWithCode(Stored::Mail& mail, std::string_view code);

}  // namespace kro::Server
