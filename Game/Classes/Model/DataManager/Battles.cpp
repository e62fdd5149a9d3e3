/*
 * Sends the requests for battles, replays and missions, and applies the replies to the villages,
 * the log and the missions. The log entry of an own attack grows in `_attacks.pendingLog`: the
 * found opponent starts it, the submitted request gives the result, and the receipt gives the
 * battle id and files it. These steps must keep that order. A replay instead clears the user data
 * and fills both villages with the two sides of the battle.
 */
#include "Around/Bridge/CSysUtil.h"
#include "Model/CDataManager.h"
#include "Model/DataManager/Statistics.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {

using Around::Jni::CSysUtil;

namespace {

// Every id goes out with each search, so this also bounds the size of the request.
constexpr std::size_t kMostRecentOpponents = 100;
constexpr int kOwnAttack = 1;
constexpr int kBattleAccepted = 1;

// The real length is the server's to know; this one only has to be enough for the log to offer a replay.
constexpr int kAssumedPlaybackLength = 1000;

/// A request that was sent compressed cannot be read back, so it counts as final unless the reply says otherwise.
bool answersFinalPart(const Reply& reply, const ResSubmitBattle& receipt) {
    // A nonzero snapshot id marks a part of a battle still under way. An unset id reads as 0 and
    // so counts as final.
    if (!reply.hasRequest() || receipt.snapshot_id() != 0)
        return false;
    const auto request = reply.request<ReqSubmitBattle>();
    return !request || request->snapshot_id() == 0;
}

}  // namespace

bool CDataManager::SearchOpponent(const std::string& userId, int battleId) {
    ReqSearchOpponent request;
    request.set_user_id(userId);
    // With 0 the field stays unset rather than being sent as 0.
    if (battleId != 0)
        request.set_battle_id(battleId);
    // Tells the server whom the player met lately; `OnSearchOpponent` keeps the list.
    for (const std::string& opponentId : _attacks.recentOpponents)
        request.add_prev_opid(opponentId);
    return send(FrameType::SearchOpponent, request);
}

// Asks for one given opponent with the same frame type as a search, so the recent opponents are
// not sent along.
bool CDataManager::UnionWarOpponent(const std::string& userId, const std::string& opponentId) {
    ReqSearchOpponent request;
    request.set_user_id(userId);
    request.set_desired_opid(opponentId);
    return send(FrameType::SearchOpponent, request);
}

bool CDataManager::OnSearchOpponent(const Reply& reply) {
    return whenAccepted<ResSearchOpponent>(reply, [&](const ResSearchOpponent& found) {
        const OpponentInfo& opponent = found.opponent_info();

        // The `kro::` is needed because `BattleLog` alone names the method of this class.
        kro::BattleLog& entry = _attacks.pendingLog;
        // Drops the result of the attack before. Otherwise its used troops could let the next
        // receipt file an entry with an old result.
        entry.Clear();
        // Stays 0 until the receipt brings the id.
        entry.set_battle_id(0);
        entry.set_battle_time(localNow());
        entry.set_type(kOwnAttack);
        entry.set_user_id(opponent.user_id());
        entry.set_user_name(opponent.name());
        entry.set_user_exp(opponent.exp());
        entry.set_user_trophy(opponent.trophy());

        auto& recent = _attacks.recentOpponents;
        // Erasing first moves a repeated opponent to the end, so a, b, c becomes b, c, a when a is
        // found again. It also frees a place before the size check, so a full list then loses
        // nobody else.
        std::erase(recent, opponent.user_id());
        if (recent.size() >= kMostRecentOpponents)
            recent.pop_front();
        recent.push_back(opponent.user_id());

        _otherVillage.setUserId(opponent.user_id());
        _otherVillage.setExp(opponent.exp());
        _otherVillage.setTrophies(opponent.trophy());
        LOG("OnSearchOpponent battleid:%d,user:%s,exp:%d,trophy:%d,win:%d,lose:%d,loot:%d,buildings:%d,troop:%d",
            found.battle_id(), opponent.user_id().c_str(), opponent.exp(), opponent.trophy(), opponent.win_trophy(),
            opponent.loose_trophy(), opponent.loot_resource_size(), opponent.buildings_size(),
            found.attack_troops_size());
    });
}

bool CDataManager::SubmitBattle(const ReqSubmitBattle& request) {
    return send(FrameType::SubmitBattle, request);
}

// Keeps the result for the log entry. It must run before the receipt is handled, which files the
// entry only when the result names used troops.
void CDataManager::OnSubmitBattle(const ReqSubmitBattle& request) {
    *_attacks.pendingLog.mutable_result() = request.battle_result();
}

bool CDataManager::OnSubmitBattle(const Reply& reply) {
    return whenAccepted<ResSubmitBattle>(reply, [&](const ResSubmitBattle& receipt) {
        // Presence is tested, not the value, so a snapshot id of 0 that was really sent is passed
        // on too.
        if (receipt.has_snapshot_id())
            OnSubmitBattle(receipt.snapshot_id());
        LOG("OnSubmitBattle check:%d,battleid:%d,snapid:%d", receipt.result(), receipt.battle_id(),
            receipt.has_snapshot_id() ? receipt.snapshot_id() : -1);
        if (receipt.result() != kBattleAccepted)
            postError(reply.type(), receipt.result(), "data exception");

        kro::BattleLog& entry = _attacks.pendingLog;
        entry.set_battle_id(receipt.battle_id());
        entry.set_playback_length(kAssumedPlaybackLength);
        // A receipt for a snapshot, or an attack without used troops, fills in the entry but adds
        // nothing to the log. A receipt with snapshot id 3 thus leaves the filing to the final
        // one.
        if (answersFinalPart(reply, receipt) && !entry.result().used_troops().empty()) {
            _localVillage.AddBattleLog(entry, /*sort=*/true);
            CSysUtil::TCAgentEvent("G_Account_R", "Success");
        }
    });
}

void CDataManager::TriggerEvent_BattleStars(int stars) {
    // Only tells the listeners; the stars of the log entry come from the submitted result.
    post(NOTIFY_BATTLE_STARS, {{PARAMETER_BATTLE_STARS, stars}});
}

void CDataManager::TriggerEvent_BattleDestroyedRate(int percent) {
    post(NOTIFY_BATTLE_DESTROYED_RATE, {{PARAMETER_BATTLE_DESTROYED_RATE, percent}});
}

bool CDataManager::BattleLog(const std::string& userId) {
    return sendForUser<ReqBattleLog>(FrameType::BattleLog, userId);
}

bool CDataManager::OnBattleLog(const Reply& reply) {
    // The handler passes on the village's own verdict, so an accepted reply can still count as
    // failed.
    return whenAccepted<ResBattleLog>(reply, [&](const ResBattleLog& log) { return _localVillage.OnBattleLog(log); });
}

bool CDataManager::Playback(int battleId) {
    CSysUtil::TCAgentEvent("G_Playback", "Call");
    ReqBattlePlayback request;
    request.set_battle_id(battleId);
    return send(FrameType::BattlePlayback, request);
}

bool CDataManager::OnPlayback(const Reply& reply) {
    // Recorded before the body is checked, so failed replies are counted as well.
    CSysUtil::TCAgentEvent("G_Playback_R", std::to_string(reply.result()));
    // The body is checked before anything is cleared, so a reply without one leaves the current
    // data alone.
    const auto battle = requiredBody<ResBattlePlayback>(reply);
    if (!battle)
        return false;

    // Clearing comes before the villages are filled, so that nothing of the player's own data
    // mixes with the two sides of the replay.
    ClearUserData();
    OnPlaybackPrepare();
    LOG("OnPlayback battleid:%d,packet size:%zu", battle->battle_id(), battle->serials().size());

    // Until the player is home again, the local village stands for the attacker, whoever that was.
    _localVillage.setUserId(battle->attack_user_id());
    _localVillage.setUserName(battle->attack_user_name());
    _localVillage.setOwnVillage(true);
    using enum Model::ResourceType;
    // The amounts start from 0 and are not taken from the reply.
    for (const auto type : {Gold, Elixir, DarkElixir, Gems})
        _localVillage.setResource(type, 0);
    _otherVillage.setUserId(battle->defense_user_id());
    _otherVillage.setUserName(battle->defense_user_name());
    return true;
}

bool CDataManager::NpcMission(const std::string& userId) {
    return sendForUser<ReqNpcMission>(FrameType::NpcMission, userId);
}

bool CDataManager::OnNpcMission(const Reply& reply) {
    const bool handled = whenAccepted<ResNpcMission>(reply, [&](const ResNpcMission& played) {
        LOG("npc mission size:%d", played.npc_mission_size());
        for (const kro::NpcMission& mission : played.npc_mission())
            _missions.onNpcMission(mission);
    });
    // Depends on the reply being handled, not on how many missions it lists, so a player without
    // missions reaches the point too.
    if (handled)
        reachStatPoint(StatPoint::ListsArrived);
    return handled;
}

bool CDataManager::NpcMissionSubmit(const ReqNpcSubmit& request) {
    // An output of `onNpcSubmit`; from 0, a submission that gains nothing leaves the achievements
    // alone.
    int starGain = 0;
    _missions.onNpcSubmit(request, starGain);
    if (starGain > 0)
        _achievements.OnNpcStars(starGain);
    // The missions and achievements are already updated here, and a failed send does not take that
    // back.
    return send(FrameType::NpcSubmit, request);
}

const std::shared_ptr<Npcs>& CDataManager::GetNpcMission(const std::string& name) const {
    return _missions.GetNpcMission(name);
}

const std::shared_ptr<Npcs>& CDataManager::GetNpcMission(int missionId) const {
    return _missions.GetNpcMission(missionId);
}

int CDataManager::NpcMissionStars(int& maxStars) const {
    // `maxStars` is passed on by reference, so one call serves for both numbers.
    return _missions.Stars(maxStars);
}

}  // namespace kro::Game::Model::Data
