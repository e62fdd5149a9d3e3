/*
 * Routes an incoming frame to the data manager member that deals with it. OnMessage wraps the
 * envelope and the paired request, if there is one, in a Reply and asks handlerOf for the handler
 * in a fixed table keyed by frame type. The handler's bool comes back as the result, and a frame
 * without a handler counts as not handled. A new type needs a row in the table, or an entry in
 * kUnhandledReplies if it is meant to have none; otherwise its arrival logs a warning.
 */
#include <algorithm>
#include <array>

#include "Engine/Base/Log.h"
#include "Model/CDataManager.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {
namespace {

// These are meant to have no handler, and pass in silence; any other frame without one is a fault.
constexpr std::array kUnhandledReplies{
    replyTo(FrameType::UserBuildings), replyTo(FrameType::UserTroops), replyTo(FrameType::WeaponLevels),
    replyTo(FrameType::UserLogout),    replyTo(FrameType::TrapRearm),  replyTo(FrameType::ReloadAmmo),
    replyTo(FrameType::UnionWarInfo),
};

}  // namespace

// Returns a null member pointer for a type that has no row, so a caller has to test the result
// before calling through it.
CDataManager::Handler CDataManager::handlerOf(FrameType type) {
    struct Row {
        FrameType type;
        Handler handler;
    };
    // replyTo turns a request type into the type of its answer, and leaving it out would key the
    // row by the request instead. The bare types at the end are pushes and connection events,
    // which answer nothing. ApproveJoinRequest has a row with ignore rather than an entry in
    // kUnhandledReplies, so that handler decides what OnMessage returns for it.
    static constexpr Row kRows[]{
        {replyTo(FrameType::CreateBuilding), &CDataManager::OnCreateBuilding},
        {replyTo(FrameType::Upgrade), &CDataManager::OnUpgrade},
        {replyTo(FrameType::Research), &CDataManager::OnResearch},
        {replyTo(FrameType::CreateWeapon), &CDataManager::OnCreateWeapon},
        {replyTo(FrameType::FinishNow), &CDataManager::OnFinishNow},
        {replyTo(FrameType::Collect), &CDataManager::OnCollect},
        {replyTo(FrameType::Boost), &CDataManager::OnBoost},
        {replyTo(FrameType::Cancel), &CDataManager::OnCancel},
        {replyTo(FrameType::Sell), &CDataManager::OnSell},
        {replyTo(FrameType::Move), &CDataManager::OnMove},
        {replyTo(FrameType::UserLogin), &CDataManager::keepLoginReply},
        {replyTo(FrameType::Achievement), &CDataManager::OnAchievement},
        {replyTo(FrameType::Chat), &CDataManager::OnChat},
        {replyTo(FrameType::BattleLog), &CDataManager::OnBattleLog},
        {replyTo(FrameType::Exchange), &CDataManager::OnExchange},
        {replyTo(FrameType::HeartBeat), &CDataManager::OnHeartBeat},
        {replyTo(FrameType::Remove), &CDataManager::OnRemove},
        {replyTo(FrameType::SearchOpponent), &CDataManager::OnSearchOpponent},
        {replyTo(FrameType::SubmitBattle), &CDataManager::OnSubmitBattle},
        {replyTo(FrameType::AchievementReward), &CDataManager::OnAchievementReward},
        {replyTo(FrameType::BattlePlayback), &CDataManager::OnPlayback},
        {replyTo(FrameType::UserRank), &CDataManager::OnUserRank},
        {replyTo(FrameType::UserData), &CDataManager::OnUserData},
        {replyTo(FrameType::NpcMission), &CDataManager::OnNpcMission},
        {replyTo(FrameType::NpcSubmit), &CDataManager::OnNpcMissionSubmit},
        {replyTo(FrameType::ShieldCoolDown), &CDataManager::OnShieldCooldown},
        {replyTo(FrameType::UserSetName), &CDataManager::OnSetName},
        {replyTo(FrameType::NewbieFinish), &CDataManager::OnNewbieFinish},
        {replyTo(FrameType::UserInbox), &CDataManager::OnUserInBox},
        {replyTo(FrameType::CurrentTask), &CDataManager::OnCurrentTask},
        {replyTo(FrameType::TaskClaim), &CDataManager::OnClaimTask},
        {replyTo(FrameType::TaskReceive), &CDataManager::OnAcceptTask},
        {replyTo(FrameType::TaskUpdate), &CDataManager::OnUpdateTask},
        {replyTo(FrameType::UserPack), &CDataManager::OnUserPack},
        {replyTo(FrameType::BuyMagicStone), &CDataManager::OnMagicStoneBuy},
        {replyTo(FrameType::MergeMagicStone), &CDataManager::OnMagicStoneMerge},
        {replyTo(FrameType::EmbedMagicStone), &CDataManager::OnMagicStoneEmbed},
        {replyTo(FrameType::RemoveMagicStone), &CDataManager::OnMagicStoneRemove},
        {replyTo(FrameType::UnionInfo), &CDataManager::OnUnionInfo},
        {replyTo(FrameType::UnionMembers), &CDataManager::OnUnionMembers},
        {replyTo(FrameType::CreateUnion), &CDataManager::OnUnionCreate},
        {replyTo(FrameType::SearchUnion), &CDataManager::OnUnionSearch},
        {replyTo(FrameType::JoinUnion), &CDataManager::OnUnionJoin},
        {replyTo(FrameType::ApproveJoinRequest), &CDataManager::ignore},
        {replyTo(FrameType::QuitUnion), &CDataManager::OnUnionQuit},
        {replyTo(FrameType::ChangeUnionMember), &CDataManager::OnUnionChangeMember},
        {replyTo(FrameType::BatchMove), &CDataManager::OnBatchMove},
        {replyTo(FrameType::ReceiveAwards), &CDataManager::OnReceiveAwards},
        {replyTo(FrameType::UserLeague), &CDataManager::OnUserLeagueInfo},
        {replyTo(FrameType::EnterRefcode), &CDataManager::OnRefCode},
        {replyTo(FrameType::SetUnionInfo), &CDataManager::OnUnionSetInfo},
        {replyTo(FrameType::UnionRankInfo), &CDataManager::OnUnionRankInfo},
        {replyTo(FrameType::StartUnionWar), &CDataManager::OnUnionAttack},
        {replyTo(FrameType::UnionMemberStatus), &CDataManager::OnUnionTargets},
        {replyTo(FrameType::BatchUpgrade), &CDataManager::OnBatchWall},
        {replyTo(FrameType::UserGlobalRank), &CDataManager::OnGlobalRank},
        {replyTo(FrameType::GemMileageConfig), &CDataManager::OnGemMileageConfig},
        {replyTo(FrameType::UserGemMileage), &CDataManager::OnUserMileage},
        {replyTo(FrameType::ClaimGemMileageAward), &CDataManager::OnClaimGemMileage},

        {FrameType::Detail, &CDataManager::OnDetail},
        {FrameType::SystemBroadcast, &CDataManager::OnBroadcast},
        {FrameType::UpdateNotify, &CDataManager::OnUpdateNotify},
        {FrameType::UnionWarNotify, &CDataManager::OnUnionWarNotify},
        {FrameType::UnionMembershipChange, &CDataManager::OnUnionChange},
        {FrameType::Connected, &CDataManager::OnNetworkConnected},
        {FrameType::Closed, &CDataManager::OnNetworkClose},
    };
    // The search stops at the first match, so the order of the rows has no effect while each type
    // appears once; a second row for the same type would not be reached.
    const Row* row = std::ranges::find(kRows, type, &Row::type);
    return row == std::end(kRows) ? nullptr : row->handler;
}

// requestType serves only the log line of a failure; handlers get at the request through the
// Reply. request may be null, and Reply then reports that there is none.
bool CDataManager::OnMessage(FrameType type, const KROMessage& envelope, FrameType requestType,
                             const KROMessage* request) {
    // Reply keeps a reference to the envelope and the bare request pointer, so it must not outlive
    // this call.
    const Reply reply(type, envelope, request);
    const Handler handler = handlerOf(type);
    // A UserLogout reply, for example, finds no row but is in kUnhandledReplies: no warning is
    // given, yet handled below is still false.
    if (!handler && std::ranges::find(kUnhandledReplies, type) == kUnhandledReplies.end())
        engine::log::warning("a frame of type ", toNumber(type), " has no handler");
    // The null test has to come first, since calling through a null member pointer is undefined.
    const bool handled = handler && (this->*handler)(reply);
    if (!handled)
        LOG("OnMessage:%d fail, req:%d", toNumber(type), toNumber(requestType));
    // Written whatever the outcome; the result shows as -1 when the head carries no retcode.
    LOG("OnMessage (%d) result:%d, timestamp:%d", toNumber(type), reply.result(), reply.serverTime());
    return handled;
}

}  // namespace kro::Game::Model::Data
