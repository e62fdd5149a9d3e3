#pragma once

#include "LocalServer/LocalServer.h"
#include "LocalServer/Rules/Village.h"

namespace kro::Server {

/// Fills a new store with players of rising strength, and their two unions.
void createBots(World& world);

/// Weakest first.
std::vector<std::string> botUids(World& world);

/// Books a raid by the weakest bot, and gives the battle's id.
int raidWithBot(Village& victim, const BotAttack& attack);

}  // namespace kro::Server
