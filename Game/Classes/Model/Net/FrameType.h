#pragma once

#include <cstdint>

namespace kro {

/// What a frame carries. A request is named for its message (`Upgrade` carries a `ReqUpgrade`), and its reply has the
/// type `replyTo(request)`. A peer can send any number, so a value need not be one of these.
enum class FrameType : std::int32_t {
    // Events of the connection itself, which never travel.
    Connected = -2,
    Closed = -1,

    None = 0,

    // Requests.
    UserBuildings = 2,
    UserTroops = 3,
    CreateBuilding = 5,
    Upgrade = 6,
    Research = 7,
    CreateWeapon = 8,
    FinishNow = 9,
    Collect = 10,
    Boost = 11,
    Cancel = 12,
    Sell = 13,
    Move = 15,
    WeaponLevels = 16,
    UserLogin = 17,
    Achievement = 18,
    Chat = 19,
    BattleLog = 20,
    Exchange = 21,
    HeartBeat = 22,
    Remove = 24,
    SearchOpponent = 25,
    SubmitBattle = 26,
    AchievementReward = 27,
    UserLogout = 28,
    BattlePlayback = 29,
    UserRank = 30,
    UserData = 31,
    NpcMission = 32,
    NpcSubmit = 33,
    ShieldCoolDown = 34,
    UserSetName = 35,
    NewbieFinish = 36,
    UserInbox = 37,
    CurrentTask = 38,
    TaskClaim = 39,
    TaskReceive = 40,
    TaskUpdate = 41,
    TrapRearm = 42,
    UserPack = 43,
    BuyMagicStone = 44,
    MergeMagicStone = 45,
    EmbedMagicStone = 46,
    RemoveMagicStone = 47,
    UnionInfo = 48,
    UnionMembers = 49,
    CreateUnion = 50,
    SearchUnion = 51,
    JoinUnion = 52,
    ApproveJoinRequest = 53,
    QuitUnion = 54,
    ChangeUnionMember = 55,
    BatchMove = 57,
    ReceiveAwards = 58,
    UserLeague = 59,
    ReloadAmmo = 60,
    EnterRefcode = 61,
    SetUnionInfo = 62,
    UnionRankInfo = 63,
    StartUnionWar = 64,
    UnionMemberStatus = 65,
    UnionWarInfo = 66,
    BatchUpgrade = 67,
    UserGlobalRank = 69,
    GemMileageConfig = 70,
    UserGemMileage = 71,
    ClaimGemMileageAward = 72,

    // Pushes, which the server sends unasked.
    Detail = 512,
    SystemBroadcast = 1000,
    UpdateNotify = 1001,
    UnionWarNotify = 1002,
    UnionMembershipChange = 1003,
};

/// The number on the wire, which is also what data events carry.
constexpr int toNumber(FrameType type) {
    return static_cast<int>(type);
}

constexpr FrameType replyTo(FrameType request) {
    constexpr int kReplyOffset = 100;
    return request == FrameType::HeartBeat ? request : FrameType{toNumber(request) + kReplyOffset};
}

}  // namespace kro
