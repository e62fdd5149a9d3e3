#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Engine/Base/Object.h"
#include "Protocols/battle.pb.h"
#include "Scene/Battle/BattleBatchProcessor.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/Map/CharacterInfo.h"

namespace kro::Game::Battle {

enum class BattleStatus { Idle, Live, Replay };

/// The battle that the game scene shows: who takes part, its clock, and its record, which a live battle writes and
/// uploads and a replay reads. Main thread only.
class BattleManager : public engine::Object {
public:
    using EntityPtr = std::shared_ptr<Core::Entity>;
    /// Both by object id.
    using Buildings = std::map<int, Map::BuildingInfoPtr>;
    using Enemies = std::map<int, Map::CharacterInfoPtr>;

    static BattleManager* sharedInstance();
    /// Lets go of every entity, for a host that takes the engine down.
    static void destroyInstance();

    BattleManager();

    BattleStatus status() const { return _status; }
    bool isLive() const { return _status == BattleStatus::Live; }
    bool isReplay() const { return _status == BattleStatus::Replay; }

    /// Does nothing during a live battle.
    void beginBattle();
    /// Submits the final part, which is empty unless a battle is live, and tells the scene.
    void endBattle();
    /// Abandons a battle or replay without submitting anything.
    void Clear();
    void update(float dt);

    /// Records and announces a choice of target. Without `needFindPath` the attacker hears of it on the next frame.
    void attackEntity(const EntityPtr& attacker, const EntityPtr& target, bool needFindPath);
    /// Keeps an entity that seeks a target in being until the battle is over, even when it dies.
    void selectTarget(const EntityPtr& entity);
    BattleBatchProcessor* getBatchProcessor() { return &_batchProcessor; }

    /// The units and spells in play.
    int placedCount() const { return _placedCount; }
    void setPlacedCount(int count) { _placedCount = count; }
    bool isTroopPlaced() const { return _troopPlaced; }
    void setTroopPlaced(bool placed) { _troopPlaced = placed; }
    /// Nothing can be placed until the battle HUD allows it.
    bool isPlacementEnabled() const { return _placementEnabled; }
    void setPlacementEnabled(bool enabled) { _placementEnabled = enabled; }

    // Who takes part (BattleTables.cpp).

    void initBuildingsAndEnemies();
    void addBuilding(const Components::WeakEntity& entity);
    void removeBuilding(const Components::WeakEntity& entity);
    void addEnemy(const Components::WeakEntity& entity);
    void removeEnemy(const Components::WeakEntity& entity);
    /// The living troops; no record is null.
    const std::map<Model::CharacterType, Enemies>& enemiesByType() const { return _enemiesByType; }

    /// Null when there is none. A live battle takes its targets from the `BattleComputer` instead.
    Map::CharacterInfoPtr findFavouriteCharacter(const Components::WeakEntity& building) const;
    Map::BuildingInfoPtr findFavouriteBuilding(const Components::WeakEntity& unit) const;
    static Map::BuildingInfoPtr findNearestBuildings(const Buildings& buildings, Location location);

    // Recording (BattleRecording.cpp).

    /// Both do nothing unless a battle is live.
    void addCommand(Command command);
    void addCommand(Command command, const google::protobuf::MessageLite& parameter);
    void updateTotalTime();
    /// Uploads what has been recorded, once that is enough for a part.
    void TimerAccountBattle();
    const std::shared_ptr<CommandSequence>& commandSequence() const { return _sequence; }

    // Replay (BattleReplay.cpp).

    void reloadCommandSequence(std::shared_ptr<CommandSequence> sequence);
    void beginPlaybackPrepare();
    void beginPlayback();
    void pausePlayback();
    void resumePlayback();
    void finishPlayback();
    /// Makes every packet that is left due now. The update still works them off within its budget, over a few frames.
    void catchUpPlayback();
    /// The replay's length in seconds.
    float playbackTime() const;
    void dispatchNextCommand();

private:
    static void notifyScene(Name id);
    static void stopActionsAndEffects();
    void scheduleUpdate();
    void unscheduleUpdate();
    void becomeIdle();
    void dismissSurvivors() const;
    void clearTables();
    void advanceReplay(float dt);
    int packetCount() const { return _sequence ? _sequence->commands_size() : 0; }

    BattleStatus _status = BattleStatus::Idle;
    float _clock = 0;  ///< Seconds since the battle or replay began.
    engine::Clock::Duration _startTime{};
    std::shared_ptr<CommandSequence> _sequence;
    int _replayIndex = 0;
    int _uploadPart = 0;

    int _placedCount = 0;
    bool _troopPlaced = false;
    bool _placementEnabled = false;

    std::vector<EntityPtr> _targetSeekers;
    std::vector<EntityPtr> _defenders;  ///< The buildings whose trees are ticked.
    std::map<Model::BuildingClass, Buildings> _buildingsByClass;
    std::map<Model::CharacterType, Enemies> _enemiesByType;
    BattleBatchProcessor _batchProcessor;
};

/// Fills a point of the record.
inline void setPoint(Point& recorded, engine::Point point) {
    recorded.set_x(point.x);
    recorded.set_y(point.y);
}

}  // namespace kro::Game::Battle
