#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Base/Geometry.h"
#include "Engine/Base/Object.h"
#include "Model/CDataManager.h"
#include "Model/Config/ConfigTables.h"
#include "Model/Snapshots/BattleData.h"
#include "Model/Snapshots/PlayerData.h"

namespace kro::Game::Around::Web {
struct LoginReply;
}

namespace kro::Game::Battle {
class CommandSequence;
}

namespace kro::Game::Model {

struct BattleVillage;

/// Whose village the scene shows, and why.
enum class SceneMode { Home, ServerBattle, LocalBattle, Replay, Visit };

/// The one object through which scenes, components and dialogs reach the model. It is the data manager and the
/// configuration tables, so see those for the other requests and for `buildingConfigOfName` and its like. On top of
/// them it logs in, keeps the snapshots that the scene reads, passes events on to the `ModelFrontend`, and keeps the
/// accounts of battles. The bodies are in `Facade/`, by topic.
class GameModel : public engine::Object, public Data::CDataManager, public ConfigTables, private Data::VillageHost {
public:
    using Progress = std::shared_ptr<Utilities::ProgressIndicator>;

    /// Made on first use.
    static GameModel* sharedInstance();
    /// Shuts the current model down and makes a new one, which the caller prepares and initialises.
    static GameModel* newSharedInstance();
    /// Shuts the current model down, if there is one, and joins its threads.
    static void destroySharedInstance();

    GameModel();
    ~GameModel() override;

    /// Starts the frame updates and the way in: web configuration, web login, connection, game login. `progress`, which
    /// may be empty, is full when the login reply has arrived.
    bool initializePrepare(Progress progress);
    /// Reads the tables. `progress`, which may be empty, is full when the local village has been loaded as well.
    void initialize(const Progress& progress);
    bool uninitialize();
    void update(float dt);

    /// Logs in at the web server with the stored account, or else with the device's.
    bool WebLogin();

    int OnDataEvent(Data::CDataEvent* event) override;

    // Players. None of them is ever null; before the first login they are blank.

    const std::string& LocalUserID() const { return _session.userId; }
    bool IsLocalUser(const std::string& userId) const override { return userId == _session.userId; }

    /// The local player: in a battle or replay the battle's copy, whose army shrinks as it is placed; else the live
    /// one.
    const std::shared_ptr<UserData>& localUser() const;
    /// The live local player. A visit puts the visited player here.
    const std::shared_ptr<UserData>& localUserReally() const { return _players.live; }
    /// The local player as at the moment of leaving home.
    const std::shared_ptr<UserData>& selfUser() const { return _players.self; }
    /// Whose village the scene shows.
    const std::shared_ptr<PlayerData>& currentSceneOwner() const { return _players.sceneOwner; }

    /// These also attach the player to the village state that is theirs.
    void setLocalUser(const std::shared_ptr<google::protobuf::MessageLite>& record);
    void setCurrentSceneOwner(const std::shared_ptr<PlayerData>& player);

    // The local player's actions. Each gives false, and sends nothing, when the village refuses it.

    /// `objectId` comes from `NewBuildingID`.
    bool CreateBuilding(const std::string& typeName, int x, int y, int objectId);
    bool Upgrade(int objectId);
    bool Upgrade(std::vector<int> objectIds);
    bool Research(int buildingId, int typeId);
    bool Research(int buildingId, CharacterType type);
    /// Queues troops or spells, or takes them out of the queue with a negative count.
    bool CreateWeapon(int buildingId, int typeId, int count);
    bool CreateWeapon(int buildingId, CharacterType type, int count);
    bool FinishNow(int objectId);
    bool Collect(int objectId, int& collected);
    bool Boost(int objectId);
    bool Cancel(int objectId);
    bool Sell(int objectId);
    /// Starts to clear an obstacle.
    bool Remove(int objectId);
    bool Move(int objectId, int x, int y);
    /// From object id to its new cell.
    bool BatchMove(const std::map<int, engine::Point>& moves);
    bool RepairTraps();

    /// `channel` is `CChatInfo::kWorld` or `kUnion`. The line comes back as `NOTIFY_CHAT_MSG`.
    bool SendChatMsg(const std::string& text, int channel);
    bool NewbieFinish();
    bool CurrentTask();
    bool AcceptTask(int taskId);
    bool ClaimTask(int taskId);
    bool UserPack();
    /// Claims the awards of a mail.
    bool ReceiveAwards(const std::string& ticket);
    bool ReceiveGifts(const std::string& code);
    bool gotUserGemMileage() override;
    bool showClaimGemGot(const Repeated<kro::GameAward>& awards) override;

    // Leaving home and coming back.

    SceneMode sceneMode() const { return _scene.mode; }
    /// 0 at home and for a plain search, 1 to 999 in a local battle (from 10 a mission), and else a logged battle.
    int currentBattleId() const { return _battle.id; }

    /// Events for the scene are held back while it is not ready.
    void SetSceneReady(bool ready);

    /// Looks for an opponent, for a fee unless it is a revenge. `onResult` gets 0 when `searchBattle` can follow, -1
    /// when the search could not be sent, or the server's refusal. False when the fee cannot be paid or nothing was
    /// sent.
    bool searchBattlePrepare(int battleId, std::function<void(int)> onResult, bool revenge,
                             const std::string& desiredOpponentId);
    /// Calls `onReady` once the village to attack is the scene owner.
    void searchBattle(const std::function<void()>& onReady, int battleId);
    bool SearchOpponent(int battleId);
    /// Calls `onReady` once that player's village is the scene owner.
    void visitUser(const std::string& userId, const std::function<void()>& onReady);
    /// Calls `onData` with the battle's record once its village is the scene owner, or with "" if it cannot be asked
    /// for.
    void playbackBattle(const std::function<void(const std::string&)>& onData, int battleId);
    /// Calls `onDone` once the local village has been fetched again.
    void leaveBattle(const std::function<void()>& onDone);

    /// Makes the village of a local battle file the scene owner. A name or loot replaces the file's own.
    void loadSceneData(const FptNode& tree, const std::string& name, const Resources* loot);
    /// Copies the live local player for the battle and for `selfUser`.
    void SnapLocalUser();

    // The accounts of a battle.

    /// A building has lost that fraction of its hit points, and as much of its loot. False if it is unknown or
    /// destroyed.
    bool hitBuilding(int objectId, float fraction);
    bool destroyBuilding(int objectId);
    bool destroyCharacter(const std::string& /*type*/, engine::Point /*position*/) { return true; }
    bool disappearCharacter(const std::string& /*type*/) { return true; }
    /// Counts one shot of a defence.
    bool ammoShoot(int objectId);

    /// Submits the result so far with a serialised `CommandSequence`. Parts count from 1, and the final one is 0.
    /// False when the commands were not taken.
    bool accountBattle(const std::string& serials, int part);
    /// Appends the commands of a battle record. False at the first damaged chunk; those before it stay.
    bool ParseBattleSerials(const std::string& record, const std::shared_ptr<Battle::CommandSequence>& sequence);

private:
    // GameModel.cpp

    void runPendingSwitch();
    using CDataManager::OnSubmitBattle;
    void OnSubmitBattle(int snapshotId) override;
    bool isReplaying() const override { return _scene.mode == SceneMode::Replay; }

    // WebLogin.cpp and GameLogin.cpp

    bool requestWebConfig();
    void OnWebUpdateConfig(int code, const std::string& reply);
    void OnWebLogin(const Around::Web::LoginReply& reply);
    void connectToGameServer(const std::string& host, int port);
    bool sendLogin();
    void Relogin();
    void OnUserInfoArrived() override;
    void OnNetworkConnected(const Data::CDataEvent& event);
    void OnNotifyLoginCompleted(const Data::CDataEvent& event);

    // EventRoutes.cpp

    struct EventRoute;
    static const EventRoute& routeOf(Name name);
    bool waitsForRecovery(const Data::CDataEvent& event) const;
    void sendHeldEvents();
    void OnUserDataPrepare() override;
    void OnPlaybackPrepare() override;

    // Prompts.cpp

    void OnNetworkMessageError(const Data::CDataEvent& event);
    void OnNetworkClose(const Data::CDataEvent& event);
    void OnNetworkSpeedLow(const Data::CDataEvent& event);
    void OnNotifyPresentResources(const Data::CDataEvent& event);
    void OnSystemBroadcast(const std::string& text) override;

    // Notifications.cpp: these keep the snapshots in step with the village state.

    PlayerData& playerBeingLoaded(const Data::CDataEvent& event) const;
    void OnNotifyUserInfo(const Data::CDataEvent& event);
    void OnNotifyBuildingInfo(const Data::CDataEvent& event);
    void OnNotifyObstacleInfo(const Data::CDataEvent& event);
    void OnNotifyTroopInfo(const Data::CDataEvent& event);
    void OnNotifyTroopInfoEnd(const Data::CDataEvent& event);
    void OnNotifyResourceChanged(const Data::CDataEvent& event);
    void OnNotifyTrophyChanged(const Data::CDataEvent& event);
    void OnNotifyExperienceChanged(const Data::CDataEvent& event);
    void OnShieldRemainTime(const Data::CDataEvent& event);
    void OnSetUserNickResult(const Data::CDataEvent& event);
    void OnNotifyBuildingUpgradeCompleted(const Data::CDataEvent& event);
    void OnNotifyBuildingCanceled(const Data::CDataEvent& event);
    void OnNotifyBuildingResourceProduce(const Data::CDataEvent& event);
    void OnNotifyBuildingStorageChanged(const Data::CDataEvent& event);
    void OnNotifyBuildingInitialHp(const Data::CDataEvent& event);
    void OnNotifyBuildingRecoveringHpCompleted(const Data::CDataEvent& event);
    void OnNotifyLaboratoryResearchingCompleted(const Data::CDataEvent& event);
    void OnNotifyObstacleClearCompleted(const Data::CDataEvent& event);
    void OnNotifyMagicStoneEmbed(const Data::CDataEvent& event);
    void OnNotifyMagicStoneRemove(const Data::CDataEvent& event);
    void DelayGetCurrentTask();

    // SceneSwitches.cpp

    bool OnSearchOpponent(const Data::Reply& reply) override;
    bool OnPlayback(const Data::Reply& reply) override;
    /// Attacking ends the local player's shield, and the village rests until it is loaded again.
    void beginServerBattle();
    bool paySearchFee();
    void faceOpponent(const kro::ResSearchOpponent& found);
    void abandonSearch();
    void loadLocalBattle(int battleId);
    /// Makes a village the scene owner and, unless it is the player's own, the subject of the battle's accounts.
    void stageVillage(BattleVillage village);
    void makeTargets(BattleVillage& village);
    void headHome();
    void leaveSceneFor(SceneMode mode);

    // BattleAccounts.cpp

    void openAccounts(int battleId);
    void setStakes(int battleId, int winTrophies, int loseTrophies, const Repeated<kro::GameAward>& awards);
    void HitBuildingResourceChange(int buildingTypeId, ResourceType type, int amount);
    void countDestruction(int buildingTypeId);
    /// Lists what has been placed so far. With `spend` it also leaves the village's army for good.
    void countUsedUnits(bool spend);
    bool submitMission();
    bool submitRaid(const std::string& serials, int part);

    struct Session {
        static constexpr float kWebLoginShare = 0.3F;
        static constexpr float kConnectionShare = 0.3F;
        static constexpr float kLoginReplyShare = 0.4F;

        /// Steps `connecting`, if it is still there.
        void advance(float share) const;

        std::string userId;
        std::string key;
        Progress connecting;  ///< Until the login reply has arrived.
        Progress loading;     ///< Until the local village is loaded.
        bool closeReported = false;
    };

    struct Players {
        std::shared_ptr<UserData> live = std::make_shared<UserData>();
        std::shared_ptr<UserData> battle = std::make_shared<UserData>();
        std::shared_ptr<UserData> self = std::make_shared<UserData>();
        std::shared_ptr<PlayerData> sceneOwner = live;
    };

    struct Scene {
        SceneMode mode = SceneMode::Home;
        bool ready = false;
        std::vector<Data::CDataEvent> heldEvents;
        /// The buildings that still recover from a defence; their other events are held until they have.
        std::set<int> recovering;
    };

    /// A change of scene that waits for the server.
    struct Switch {
        bool pending = false;  ///< `update` runs `onReady` once the opponent or the player's own troops are here.
        bool opponentReady = false;
        bool ownTroopsPending = false;
        bool ownTroopsArrived = false;
        bool refetchRequested = false;  ///< `update` asks for the local village once the submit is answered too.
        bool submitAnswered = false;
        std::function<void()> onReady;
        std::function<void(int)> onSearched;
        std::function<void(const std::string&)> onReplay;
        std::function<void()> onVisit;
        std::function<void()> onLeft;
    };

    struct BattleAccounts {
        int id = 0;
        bool accounted = false;  ///< The final part is done.
        std::map<ResourceType, int> loot;
        std::map<ResourceType, int> collectorLoot;
        std::map<int, HitBuilding> hitBuildings;  ///< By object id.
        std::map<int, int> shots;                 ///< By object id.
    };

    Session _session;
    Players _players;
    Scene _scene;
    Switch _switch;
    BattleAccounts _battle;
    float _sinceLastSecond = 0;
};

}  // namespace kro::Game::Model
