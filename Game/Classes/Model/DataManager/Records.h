#pragma once

#include <string>

#include "Protocols/kro.pb.h"

/// The small records that the data manager keeps for the dialogs.
namespace kro::Game::Model::Data {

/// A player's union.
struct DataUnion {
    static constexpr int kMember = 0;
    static constexpr int kLeader = 1;

    std::string id;  ///< Empty without a union.
    int flag = 0;    ///< The badge, counted from 0.
    int memberType = kMember;
    kro::UnionInfo info;
    kro::ResUnionMembers members;

    void Clear() { *this = {}; }
};

/// The other side of the running union war.
struct ENEMY_INFO {
    std::string id;  ///< Empty when there is none.
    std::string name;
    int flag = 0;
};

/// One received line of chat.
struct CChatInfo {
    static constexpr int kWorld = 1;
    static constexpr int kUnion = 2;

    std::string userId;
    std::string userName;
    std::string message;
    int type = kWorld;
};

struct Referral {
    std::string refcode;  ///< The player's own code.
    int status = 0;       ///< Above 0 once the player has entered somebody's code.
    std::string referer;  ///< The code that was entered.
};

}  // namespace kro::Game::Model::Data
