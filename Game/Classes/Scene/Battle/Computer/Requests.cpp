/*
 * Turns battle messages into jobs on a `Battlefield`. The handlers lock the entities and copy what
 * a job needs; the queued job then works on those copies alone and leaves its results in
 * `Answers`. Two lists of weak references, `_troops` and `_defenders`, stay on the handlers' side
 * and tell `tick` whose state to copy for each regular pass. They have to change together with the
 * battlefield's tables, so adding, removing and starting over each update a list and queue the
 * matching job. Initialization must come before enemies are added, since it replaces the whole
 * battlefield.
 */
#include <algorithm>
#include <array>

#include "Components/Combat/CombatRules.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/Computer/Snapshots.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game {

using namespace Components;
using Battle::Battlefield;

namespace {

// The least time between two passes, and the wait before the first one after initialization.
constexpr std::chrono::milliseconds kSearchInterval{300};

// Without a target the parameter is left out altogether, and that is how the attacker learns that
// nothing was found.
Core::Parameters choiceFor(const WeakEntity& attacker, const auto* target) {
    Core::Parameters parameters{{CT_PARAMETER_ATTACKER, attacker}};
    if (target)
        parameters.set(CT_PARAMETER_TARGET, target->entity);
    return parameters;
}

// Callers pass a live entity, so expired entries do not match and stay in the list. `tick` skips
// them.
void forget(std::vector<WeakEntity>& list, const std::shared_ptr<Core::Entity>& entity) {
    std::erase_if(list, [&](const WeakEntity& listed) { return listed.lock() == entity; });
}

/// The defences by id, and then the traps.
std::vector<WeakEntity> defendersOf(const PlaygroundLayer& playground) {
    // The list is the function's own, so filtering and sorting it leave the playground's order
    // alone.
    Map::BuildingList defences = playground.buildings();
    std::erase_if(defences,
                  [](const auto& record) { return record->buildingClass() != Model::BuildingClass::Defense; });
    // The order carries through `_defenders` into `tick`, so idle defenders reach `assignTargets`
    // in it, with the traps last.
    std::ranges::stable_sort(defences, {}, &Map::BuildingInfo::objectId);

    std::vector<WeakEntity> defenders;
    for (const Map::BuildingInfoPtr& defence : defences)
        defenders.push_back(defence->entity());
    for (const Map::BuildingInfoPtr& trap : playground.getBuildingsByModel(BuildingModel::Traps))
        defenders.push_back(trap->entity());
    return defenders;
}

}  // namespace

void BattleComputer::SendMessage(Name id, Core::Parameters parameters) {
    send(Core::Message(id, std::move(parameters)));
}

void BattleComputer::SendMessages(const std::vector<Core::MessagePtr>& messages) {
    for (const Core::MessagePtr& message : messages)
        send(*message);
}

void BattleComputer::send(const Core::Message& request) {
    struct Handler {
        Name id;
        void (BattleComputer::*take)(const Core::Message&);
    };
    static constexpr std::array kHandlers{
        Handler{CT_REQ_FIND_BUILDING, &BattleComputer::onFindBuilding},
        Handler{CT_REQ_FIND_CHARACTER, &BattleComputer::onFindCharacter},
        Handler{CT_REQ_CALCPATH, &BattleComputer::onCalcPath},
        Handler{CT_ACKACK_SELECTTARGET, &BattleComputer::onAcknowledge},
        Handler{CT_REQ_ADDENEMY, &BattleComputer::onAddEnemy},
        Handler{CT_REQ_REMOVEENEMY, &BattleComputer::onRemoveEnemy},
        Handler{CT_REQ_REMOVEBUILDING, &BattleComputer::onRemoveBuilding},
        Handler{CT_REQ_INIT, &BattleComputer::onInit},
    };
    // A message whose id is not in the table is dropped without a word.
    for (const Handler& handler : kHandlers) {
        if (handler.id == request.id())
            (this->*handler.take)(request);
    }
}

// The geometry is copied along with the buildings, so a new playground only ends what was known of the last one.
void BattleComputer::onPlaygroundNodeLoaded() {
    // With both lists empty `tick` queues nothing, so no pass runs on the emptied battlefield
    // until troops are added again.
    _defenders.clear();
    _troops.clear();
    // The reset is queued like any other job, so requests made earlier still run against the old
    // village.
    enqueue([](Battlefield& field, Answers&) { field = {}; });
}

void BattleComputer::initPlaygroundData() {
    _defenders.clear();
    _troops.clear();
    // The village is copied and the seed drawn here, while the message is handled. The job
    // therefore touches neither the playground nor the shared random generator.
    enqueue([village = Battle::copyVillage(*_scene.playground()), seed = engine::Random::shared().next()](
                Battlefield& field, Answers&) { field = Battlefield(village, seed); });
}

void BattleComputer::onInit(const Core::Message&) {
    // This clears `_defenders`, so it has to come before the list is filled.
    initPlaygroundData();
    _defenders = defendersOf(*_scene.playground());
    _nextSearch = engine::Clock::monotonic() + kSearchInterval;
}

void BattleComputer::onAddEnemy(const Core::Message& request) {
    // An entity that cannot be copied as a troop goes into neither the list nor the battlefield.
    if (const auto troop = Battle::copyTroop(request.get(CT_PARAMETER_TARGET).lock())) {
        // Both sides need the troop: the list supplies its later states, and `updateEnemies`
        // accepts these only for troops that the battlefield knows.
        _troops.push_back(troop->entity);
        enqueue([troop = *troop](Battlefield& field, Answers&) { field.addEnemy(troop); });
    }
}

void BattleComputer::onRemoveEnemy(const Core::Message& request) {
    if (const auto entity = request.get(CT_PARAMETER_TARGET).lock()) {
        forget(_troops, entity);
        // The type and the id are copied now, as the entity may be gone by the time the job runs.
        enqueue([troop = Battle::copyTroopState(*entity)](Battlefield& field, Answers&) {
            field.removeEnemy(troop.type, troop.id);
        });
    }
}

void BattleComputer::onRemoveBuilding(const Core::Message& request) {
    const auto entity = request.get(CT_PARAMETER_TARGET).lock();
    // Ids are unique only within an entity type, so without this check a troop could remove the
    // building that has the same number.
    if (!entity || entity->property(ENTITY_PROPERTY_TYPE) != Model::EntityType::Building)
        return;
    // Buildings that are not defenders are simply not found here, but their ground has to be freed
    // all the same.
    forget(_defenders, entity);
    enqueue(
        [id = entity->property(ENTITY_PROPERTY_OBJECT_ID)](Battlefield& field, Answers&) { field.removeBuilding(id); });
}

void BattleComputer::onFindBuilding(const Core::Message& request) {
    if (!request.hasParameter(CT_PARAMETER_ASKER))
        return;
    const WeakEntity& asker = request.get(CT_PARAMETER_ASKER);
    const auto entity = asker.lock();
    auto troop = Battle::copyTroop(entity);
    // Neither an expired asker nor a troop without entity info stops the request. The job runs
    // without a troop and answers that there is no target.
    if (!entity) {
        engine::log::debug("in ffb entity ref expired");
    } else if (troop && entity->property(ENTITY_PROPERTY_ENTITY_INFO).expired()) {
        // A troop that the map no longer holds looks for nothing.
        engine::log::debug("ERROR! No entity Info");
        troop.reset();
    }
    // The asker is captured as a weak reference, so a waiting job does not keep the entity alive.
    enqueue([asker, troop = std::move(troop)](Battlefield& field, Answers& answers) {
        answers.push_back(
            {CT_ACK_SELECTTARGET, choiceFor(asker, troop ? field.findFavouriteBuilding(*troop) : nullptr)});
    });
}

void BattleComputer::onFindCharacter(const Core::Message& request) {
    if (!request.hasParameter(CT_PARAMETER_ASKER))
        return;
    const WeakEntity& asker = request.get(CT_PARAMETER_ASKER);
    // As with buildings, an asker that cannot be copied as a defender still gets an answer, one
    // without a target.
    enqueue([asker, defender = Battle::copyDefender(asker.lock())](Battlefield& field, Answers& answers) {
        answers.push_back(
            {CT_ACK_SELECTTARGET, choiceFor(asker, defender ? field.findFavouriteCharacter(*defender) : nullptr)});
    });
}

void BattleComputer::onCalcPath(const Core::Message& request) {
    const auto attacker = request.get(CT_PARAMETER_ATTACKER).lock();
    const auto target = request.get(CT_PARAMETER_TARGET).lock();
    // Unlike the searches, this sends no answer when either side is gone.
    if (!attacker || !target)
        return;

    // The parameters of the request are kept, so that the answer returns them along with the path.
    enqueue([asked = request.parameters(), troop = Battle::copyTroop(attacker),
             destination = Battle::Destination{Battle::keyOf(*target), centerOf(*target)}](Battlefield& field,
                                                                                           Answers& answers) {
        // An attacker that is not a troop gets the empty route: no points, no wall and `kNone` as
        // its id. So does a troop whose target building was removed by an earlier job.
        const Battlefield::Route route = troop ? field.makePath(*troop, destination) : Battlefield::Route{};
        Core::Parameters answer = asked;
        answer.set(CT_PARAMETER_WALL, route.wall ? route.wall->entity : WeakEntity())
            .set(CT_PARAMETER_PATHID, route.pathId)
            .set(CT_PARAMETER_PATH, route.points);
        answers.push_back({CT_ACK_CALCPATH, std::move(answer)});
    });
}

void BattleComputer::onAcknowledge(const Core::Message& request) {
    // Until this job has run, the passes leave the attacker out, so a target that is still on its
    // way is not followed by a second one.
    if (const auto attacker = request.get(CT_PARAMETER_ATTACKER).lock())
        enqueue([key = Battle::keyOf(*attacker)](Battlefield& field, Answers&) { field.acknowledge(key); });
}

void BattleComputer::update() {
    const engine::Clock::Duration now = engine::Clock::monotonic();
    if (now < _nextSearch)
        return;
    // Counting from now, and not from the time that was due, means missed passes are not made up.
    // If one was due at 1000 ms and the call comes at 1450, the next is due at 1750.
    _nextSearch = now + kSearchInterval;
    tick();
}

// A pass keeps its place in the queue. Were it to overtake an acknowledgement or a removal, it would work from a
// picture that is newer than the tables.
void BattleComputer::tick() {
    std::vector<Battle::TroopState> troops;
    for (const WeakEntity& listed : _troops) {
        if (const auto troop = listed.lock())
            troops.push_back(Battle::copyTroopState(*troop));
    }
    // With no living troops there is nothing to shoot at or heal, so the pass is left out.
    if (troops.empty())
        return;

    std::vector<Battle::Defender> idle;
    for (const WeakEntity& listed : _defenders) {
        const auto entity = listed.lock();
        // Only defenders that want a target are copied, which keeps busy ones out of the search.
        if (const auto defender = entity && Battle::wantsTarget(*entity) ? Battle::copyDefender(entity) : std::nullopt)
            idle.push_back(*defender);
    }

    enqueue([troops = std::move(troops), idle = std::move(idle)](Battlefield& field, Answers& answers) {
        // The states go in first, so that the searches use the positions copied for this pass.
        field.updateEnemies(troops);
        // Only pairs that were matched are answered. A defender that found nothing hears nothing
        // and is offered again in the next pass if it still wants a target.
        for (const auto& [attacker, target] : field.assignTargets(idle))
            answers.push_back(
                {CT_ACK_SELECTTARGET, {{CT_PARAMETER_ATTACKER, attacker}, {CT_PARAMETER_TARGET, target}}});
    });
}

}  // namespace kro::Game
