#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Model/Config/CDataConfig.h"
#include "Model/DataManager/Records.h"
#include "Model/DataManager/Reply.h"
#include "Model/ModelNames.h"
#include "Model/Net/CMsgManager.h"
#include "Model/Progress/AchievementManager.h"
#include "Model/Progress/CDataTaskManager.h"
#include "Model/Progress/NpcsMissionManager.h"
#include "Model/Village/CDataEvent.h"
#include "Model/Village/CPlayerData_i.h"

namespace kro::Game::Model::Data {

/// The game's one connection to its server, and the hub of its data events. It holds the two villages and whatever else
/// the server has told us, has one operation per request, and hands every reply to its handler. The bodies are in
/// `DataManager/`, by topic.
///
/// A request gives true once it is queued, and its outcome arrives later as an event of `ModelNames.h`. One that
/// changes the village does so first, and sends nothing if the village refuses. What the server refuses is not rolled
/// back.
class CDataManager : public CMsgManager, public CDataConfig, public IDataEventListener {
public:
    template <class Message>
    using Repeated = google::protobuf::RepeatedPtrField<Message>;

    /// The living data manager, which is the game model; null while there is none.
    static inline CDataManager* s_inst = nullptr;

    CDataManager();
    ~CDataManager() override;

    bool Init();
    bool Uninit();

    /// Each frame: dispatches one received message, and applies the login reply once the tables are there too.
    void OnUpdate(float seconds) override;

    /// Each second: ticks the local village and the leagues, and sends the periodic requests.
    virtual void OnSeconds();

    /// Every event of the model passes through here. It gives 0 for "delivered".
    int OnDataEvent(CDataEvent* event) override;

    // What is known, for the dialogs to read.

    CPlayerData_i& localVillage() { return _localVillage; }
    /// The opponent's, the visited player's or a replay's defender's.
    CPlayerData_i& otherVillage() { return _otherVillage; }
    AchievementManager& achievements() { return _achievements; }
    CDataTaskManager& tasks() { return _tasks; }
    NpcsMissionManager& missions() { return _missions; }

    /// In the server's order. The mailbox erases what the player has dealt with.
    std::vector<kro::InboxItem>& inbox() { return _inbox; }
    Referral& referral() { return _referral; }

    const std::vector<kro::RankInfo>& rankList() const { return _ranks.list; }
    const kro::ResUserLeague& leagueInfo() const { return _ranks.leagues; }
    const kro::ResUserGlobalRank& globalRankInfo() const { return _ranks.global; }
    const kro::ResUnionRankInfo& unionRankInfo() const { return _ranks.unions; }
    /// Seconds left in league 0 or 1; 0 for any other.
    int LeagueRemainTime(int index) const;

    /// The last 50 lines of both channels, newest first. `ReadChatInfo` also marks them read.
    const std::deque<CChatInfo>& chatLines() const { return _chat.lines; }
    const std::deque<CChatInfo>& ReadChatInfo();

    const DataUnion& unionData() const { return _union; }
    const ENEMY_INFO& enemyUnion() const { return _war.enemy; }
    /// Whether the attack phase of a union war runs.
    bool unionWarFlag() const { return _war.attacking; }
    void setUnionWarFlag(bool attacking) { _war.attacking = attacking; }
    /// By the local clock; 0 while no war is known.
    int unionWarEndTime() const;

    // The session.

    /// `userId` is the local account from here on.
    virtual bool Login(const std::string& userId, const std::string& sessionKey);
    virtual bool Logout(int reason);
    virtual bool IsLocalUser(const std::string& userId) const = 0;
    bool HeartBeat();

    /// Says that the tables are loaded, so that the login reply is applied now or as soon as it arrives.
    bool RequestProcessData();

    /// Empties both villages and the union.
    virtual bool ClearUserData();

    /// Stops the timers of the local village's buildings, until its next load.
    void OnDataEnergySaving();

    // Player data.

    /// Asks for a whole village, which replaces both that are held.
    bool GetUserData(const std::string& userId);
    bool UserPack(const std::string& userId);
    bool GetUserBuildingInfo(const std::string& userId);
    bool GetUserTroops(const std::string& userId);
    bool GetWeaponLevel(const std::string& userId);

    // Village actions. `GameModel` has them without the user id.

    int NewBuildingID();
    bool CreateBuilding(const std::string& userId, int typeId, int x, int y, int objectId);
    bool CreateBuilding(const std::string& userId, const std::string& typeName, int x, int y, int objectId);
    bool Upgrade(const std::string& userId, int objectId);
    bool Upgrade(const std::string& userId, const std::vector<int>& objectIds);
    bool Research(const std::string& userId, int buildingId, int weaponId);
    bool FinishNow(const std::string& userId, int objectId);
    bool Collect(const std::string& userId, int objectId, int& collected);
    bool Boost(const std::string& userId, int objectId);
    bool Cancel(const std::string& userId, int objectId);
    bool Sell(const std::string& userId, int objectId);
    bool Remove(const std::string& userId, int obstacleId);
    bool Move(const std::string& userId, int objectId, int x, int y);
    /// The moves before one that fails stay, and nothing is sent.
    bool BatchMove(const std::string& userId, const std::vector<kro::IdPos>& moves);
    bool RepairTraps(const std::string& userId);
    bool ReloadAmmo(int buildingId);
    int ReloadAmmoCost(int buildingId);

    /// These buy with gems.
    virtual bool Exchange(Model::ResourceType type, int amount);
    virtual bool ExchangeGold(int amount);
    virtual bool ExchangeElixir(int amount);
    bool BuyShield(int days, int gems);
    bool ShieldCoolDownTime(const std::string& userId);
    bool refleshShieldCoolTime();

    /// Queues units, or takes them out with a negative amount. Orders for a busy building are sent in batches.
    bool CreateWeapon(const std::string& userId, int buildingId, int weaponId, int amount);
    bool SendMessage_CreateWeapon(const std::string& userId, int buildingId, int weaponId, int amount);
    bool FlushCreateWeapon(int buildingId);
    /// Sends every batch that has rested long enough.
    bool CheckFlushCreateWeapon();

    // Battles, replays and missions.

    /// A battle id other than 0 names a logged battle to take revenge for.
    bool SearchOpponent(const std::string& userId, int battleId);
    bool UnionWarOpponent(const std::string& userId, const std::string& opponentId);
    bool SubmitBattle(const kro::ReqSubmitBattle& request);
    /// Notes the final result in the log entry of the battle in progress.
    void OnSubmitBattle(const kro::ReqSubmitBattle& request);
    bool Playback(int battleId);
    bool BattleLog(const std::string& userId);
    bool NpcMission(const std::string& userId);
    bool NpcMissionSubmit(const kro::ReqNpcSubmit& request);
    /// By its key in "npcs.json" or by id; empty when there is none.
    const std::shared_ptr<Npcs>& GetNpcMission(const std::string& name) const;
    const std::shared_ptr<Npcs>& GetNpcMission(int missionId) const;
    int NpcMissionStars(int& maxStars) const;
    void TriggerEvent_BattleStars(int stars);
    void TriggerEvent_BattleDestroyedRate(int percent);

    // Ranks, mail and chat.

    bool UserLeagueInfo(const std::string& userId);
    bool UserRank(int rankType);
    bool GlobalRank(const std::string& userId);
    bool UserInbox(const std::string& userId);
    bool SendChatMsg(const std::string& userName, const std::string& text, int chatType);
    /// Fetches what the server says has changed: 1 the inbox, 2 the global ranking.
    void updateByFlag(int flag);

    // Unions.

    bool Union_Info(const std::string& unionId);
    bool Union_Members(const std::string& unionId);
    /// Needs the founding fee in gold, which is taken when the server agrees.
    bool Union_Create(const std::string& name, const std::string& description, int flag, int type, int minTrophies);
    bool Union_Search(const std::string& keyword);
    bool Union_Join(const std::string& unionId);
    bool Union_ApproveJoinRequest(const std::string& unionId, const std::string& userId, int status);
    bool Union_ApproveJoinRequest(const std::string& userId, bool approve);
    bool Union_Quit(const std::string& unionId);
    bool Union_ChangeMember(const std::string& unionId, const std::string& userId, int changeType);
    bool Union_SetInfo(const std::string& unionId, const std::string& description, int type);
    bool Union_RankInfo();
    bool Union_Attack(const std::string& ownUnionId, const std::string& enemyUnionId);
    bool Union_EnemyStates(const std::string& unionId);
    bool UnionWarInfo(const std::string& warId);
    /// `flag` counts from 0.
    int TriggerEvent_UnionFreshIcon(int flag, const std::string& name);

    // Tasks, achievements, awards, magic stones and the profile.

    bool CurrentTask(const std::string& userId);
    bool AcceptTask(const std::string& userId, int taskId);
    bool UpdateTask(const std::string& userId);
    bool ClaimTask(const std::string& userId, int taskId);
    bool Achievement(const std::string& userId);
    bool AchievementReward(int achievementId);
    bool GemMileageConfig();
    bool UserGemMileage(const std::string& userId);
    bool ClaimGemMileage(int level);
    /// Type 1 claims the awards of a mail, and type 2 a gift code.
    bool ReceiveAwards(int type, const std::string& ticket);
    /// Gives one `kro::GameAward` to the local village, without a request.
    void PresentGameAward(int type, int id, int level, int amount);
    bool MagicStone_Buy(int id, int level, int amount);
    bool MagicStone_Merge(int id, int level);
    bool MagicStone_Embed(int id, int level, int buildingId);
    bool MagicStone_Remove(int buildingId);
    bool SetUserNick(const std::string& name);
    bool NewbieFinish(const std::string& userId);
    bool EnterRefererCode(const std::string& code);

    /// Does nothing.
    void test() {}

protected:
    /// The dispatch, by the table in `DataManager/Dispatch.cpp`.
    bool OnMessage(FrameType type, const KROMessage& reply, FrameType requestType, const KROMessage* request) override;

    // What the game model extends.

    virtual void OnUserInfoArrived();
    virtual bool OnSearchOpponent(const Reply& reply);
    virtual bool OnSubmitBattle(const Reply& reply);
    virtual bool OnPlayback(const Reply& reply);
    virtual void OnSubmitBattle(int /*snapshotId*/) {}
    virtual void OnSystemBroadcast(const std::string& /*text*/) {}
    /// The villages have just been cleared, for a user's data or for a replay.
    virtual void OnUserDataPrepare() {}
    virtual void OnPlaybackPrepare() {}

    /// Drops the login reply, so that the next one is applied.
    void forgetLoginReply();

    /// Raises an event, and gives what `OnDataEvent` does.
    int post(Name name, Core::Parameters parameters = {});

    /// Raises `NETWORK_MESSAGE_ERROR`.
    void postError(FrameType type, int result, const std::string& detail = {});

private:
    // The request pattern.

    /// False, with nothing sent, when the request lacks a required field.
    bool send(FrameType type, const google::protobuf::MessageLite& request);
    KROMessage nextEnvelope();

    /// Sends a request that has nothing but a user id.
    template <class Request>
    bool sendForUser(FrameType type, const std::string& userId) {
        Request request;
        request.set_user_id(userId);
        return send(type, request);
    }

    // The reply patterns. A handler's result says whether the reply was handled.

    /// Whether the server agreed. A refusal is reported.
    bool accepted(const Reply& reply);

    /// Whatever the result: gives a body to `apply`, which returns bool or nothing. No body is fine, a bad one is not.
    template <class Body, class Apply>
    static bool withBody(const Reply& reply, Apply apply) {
        if (!reply.hasBody())
            return true;
        std::optional<Body> body = reply.body<Body>();
        if (!body)
            return false;
        if constexpr (std::is_void_v<std::invoke_result_t<Apply, Body&>>) {
            apply(*body);
            return true;
        } else {
            return apply(*body);
        }
    }

    /// For a body whose content is of no use.
    template <class Body>
    static bool wellFormed(const Reply& reply) {
        return !reply.hasBody() || reply.body<Body>();
    }

    /// The usual handler: reports a refusal, and applies the body of a success.
    template <class Body, class Apply>
    bool whenAccepted(const Reply& reply, Apply apply) {
        return accepted(reply) && withBody<Body>(reply, apply);
    }

    /// For a reply that the game waits for: its body, or nothing once a refusal or an unusable body has been reported.
    template <class Body>
    std::optional<Body> requiredBody(const Reply& reply) {
        if (!accepted(reply))
            return std::nullopt;
        std::optional<Body> body = reply.body<Body>();
        if (!body)
            postError(reply.type(), Reply::kNoResult);
        return body;
    }

    /// Reports a refusal only if the server gives a reason, which is logged under `handler` unless that is null.
    bool reportExplainedRefusal(const Reply& reply, const char* handler = nullptr);

    // Dispatch.cpp and Session.cpp

    using Handler = bool (CDataManager::*)(const Reply&);
    static Handler handlerOf(FrameType type);
    bool ignore(const Reply&) { return true; }
    bool OnNetworkConnected(const Reply& reply);
    bool OnNetworkClose(const Reply& reply);
    bool OnDetail(const Reply& reply);
    bool OnHeartBeat(const Reply& reply);
    bool keepLoginReply(const Reply& reply);
    void applyLoginWhenReady();
    bool OnLogin(const Reply& reply);
    void countLeaguesDown();

    // PlayerData.cpp

    bool OnUserData(const Reply& reply);
    bool OnUserPack(const Reply& reply);
    bool loadVillage(kro::ResUserData& data, int serverTime);
    CPlayerData_i& villageOf(const std::string& userId);
    void OnUserInfo(const kro::UserInfo& profile, bool set);
    bool OnUserBuildings(const std::string& userId, const Repeated<kro::Building>& buildings, int serverTime);
    bool OnUserObstacle(const std::string& userId, const Repeated<kro::Obstacle>& obstacles);
    void OnWeaponLevels(const std::string& userId, const Repeated<kro::WeaponLevel>& levels);
    bool OnUserTroops(const std::string& userId, const Repeated<kro::Troop>& troops);
    bool OnUserPackItems(const Repeated<kro::PackItem>& items);
    void requestRestOfPlayer();
    // No frame type leads to these two.
    bool OnUserBuildings(const Reply& reply);
    bool OnUserTroops(const Reply& reply);

    // VillageActions.cpp and Training.cpp

    template <class Request>
    bool sendForObject(FrameType type, const std::string& userId, int objectId, Request request = {});
    bool sendExchange(int serverResourceType, int amount);
    bool OnCreateBuilding(const Reply& reply);
    bool OnUpgrade(const Reply& reply) { return reportExplainedRefusal(reply, "OnUpgrade"); }
    bool OnResearch(const Reply& reply) { return reportExplainedRefusal(reply, "OnResearch"); }
    bool OnCreateWeapon(const Reply& reply) { return reportExplainedRefusal(reply, "OnCreateWeapon"); }
    bool OnFinishNow(const Reply& reply) { return reportExplainedRefusal(reply, "OnFinishNow"); }
    bool OnBoost(const Reply& reply) { return reportExplainedRefusal(reply); }
    bool OnMove(const Reply& reply) { return reportExplainedRefusal(reply); }
    bool OnCancel(const Reply& reply) { return accepted(reply); }
    bool OnRemove(const Reply& reply) { return accepted(reply); }
    bool OnBatchMove(const Reply& reply) { return accepted(reply); }
    bool OnBatchWall(const Reply& reply) { return accepted(reply); }
    bool OnCollect(const Reply& reply);
    bool OnSell(const Reply& reply);
    bool OnExchange(const Reply& reply);
    bool OnShieldCooldown(const Reply& reply);

    // Battles.cpp

    bool OnBattleLog(const Reply& reply);
    bool OnNpcMission(const Reply& reply);
    bool OnNpcMissionSubmit(const Reply& reply) { return accepted(reply); }

    // Social.cpp

    bool OnChat(const Reply& reply);
    bool OnUserRank(const Reply& reply);
    bool OnGlobalRank(const Reply& reply);
    bool OnUnionRankInfo(const Reply& reply);
    bool OnUserLeagueInfo(const Reply& reply);
    bool OnUserInBox(const Reply& reply);
    bool OnBroadcast(const Reply& reply);
    bool OnUpdateNotify(const Reply& reply);

    // Unions.cpp

    void enterUnion(const std::string& unionId, int memberType);
    bool OnUnionInfo(const Reply& reply);
    bool OnUnionMembers(const Reply& reply);
    bool OnUnionCreate(const Reply& reply);
    bool OnUnionSearch(const Reply& reply);
    bool OnUnionJoin(const Reply& reply);
    bool OnUnionQuit(const Reply& reply);
    bool OnUnionChangeMember(const Reply& reply) { return accepted(reply); }
    bool OnUnionSetInfo(const Reply& reply);
    bool OnUnionAttack(const Reply& reply);
    bool OnUnionTargets(const Reply& reply);
    bool OnUnionWarNotify(const Reply& reply);
    bool OnUnionChange(const Reply& reply);

    // Progression.cpp

    /// Tasks and the guide give only resources and troops.
    void presentReward(int type, int id, int amount);
    bool presentNewbieAwards(const Reply& reply, const char* logLabel);
    template <class Request>
    CDataTask* confirmTask(const Reply& reply, TaskStatus status);
    bool OnCurrentTask(const Reply& reply);
    bool OnAcceptTask(const Reply& reply);
    bool OnUpdateTask(const Reply& reply);
    bool OnClaimTask(const Reply& reply);
    bool OnAchievement(const Reply& reply);
    bool OnAchievementReward(const Reply& reply);
    bool OnGemMileageConfig(const Reply& reply);
    bool OnUserMileage(const Reply& reply);
    bool OnClaimGemMileage(const Reply& reply);
    bool OnReceiveAwards(const Reply& reply);
    bool OnMagicStoneBuy(const Reply& reply) { return accepted(reply); }
    bool OnMagicStoneMerge(const Reply& reply);
    bool OnMagicStoneEmbed(const Reply& reply) { return accepted(reply); }
    bool OnMagicStoneRemove(const Reply& reply) { return accepted(reply); }
    bool OnSetName(const Reply& reply);
    bool OnNewbieFinish(const Reply& reply);
    bool OnRefCode(const Reply& reply);

    struct LoginState {
        KROMessage reply;
        bool arrived = false;
        bool tablesReady = false;
        bool applied = false;
        /// The server has taken the login and has not been told of a logout since, so the connection carries other
        /// requests too.
        bool accepted = false;
        /// A village has been asked for since the login, so what only the first load needs is already here.
        bool refreshing = false;
    };

    /// A building's training orders that the server has not heard of, netted per weapon in the order they began.
    struct TrainingBatch {
        struct Change {
            int weaponId;
            int amount;
        };
        std::vector<Change> changes;
        std::int64_t changedAt = 0;
    };

    struct Attacks {
        std::deque<std::string> recentOpponents;  ///< Oldest first.
        kro::BattleLog pendingLog;                ///< Of the battle in progress.
    };

    struct Ranks {
        std::vector<kro::RankInfo> list;
        kro::ResUserLeague leagues;
        kro::ResUserGlobalRank global;
        kro::ResUnionRankInfo unions;
        std::array<int, 2> leagueSecondsLeft{};
    };

    struct Chat {
        std::deque<CChatInfo> lines;
        int unread = 0;
    };

    struct UnionWar {
        bool attacking = false;
        ENEMY_INFO enemy;
    };

    CPlayerData_i _localVillage;
    CPlayerData_i _otherVillage;
    AchievementManager _achievements;
    NpcsMissionManager _missions;
    CDataTaskManager _tasks;

    /// The id given to `Login`. Requests use this one, since a replay lends the local village to the attacker.
    std::string _accountId;
    int _sequence = 0;
    LoginState _login;
    std::map<int, TrainingBatch> _trainingBatches;  ///< By building id.
    Attacks _attacks;
    Ranks _ranks;
    std::vector<kro::InboxItem> _inbox;
    Chat _chat;
    DataUnion _union;
    UnionWar _war;
    Referral _referral;
};

}  // namespace kro::Game::Model::Data
