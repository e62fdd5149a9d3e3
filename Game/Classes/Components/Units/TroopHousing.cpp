/*
 * Keeps the troops of a camp wandering and tells how much room is left for more. A new troop is
 * either set down on a free location or sent walking to the camp, and each walk carries a
 * completion that begins the next turn, so pause, walk and next turn follow one another without a
 * central timer. A relocation or a celebration breaks into that chain by stopping a troop's
 * actions and then starts it again. The turns pick their goals from `_spaces`, which has to be
 * read again whenever the building is placed or moved.
 */
#include "Components/Units/TroopHousing.h"

#include "Components/Combat/CombatRules.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "KroFramework/Utilities/RandomRange.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/Config/ConfigTables.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {
namespace {

using Model::CharacterStatus;

const Utilities::Creatable<TroopHousing> kCreatable{"troopHousing"};

constexpr float kShortestPause = 3;
constexpr float kLongestPause = 6;
constexpr float kShortestCheer = 0.5f;
constexpr float kLongestCheer = 1.5f;
constexpr int kLongestStepSquared = 100;
constexpr float kFarOffTheMap = 10000;

std::shared_ptr<Model::CharacterConfigElement> troopConfig(const Core::Entity& troop) {
    return Model::ConfigTables::currentTables().characterConfigOfName(troop.property(ENTITY_PROPERTY_NAME));
}

}  // namespace

void TroopHousing::onAttach() {
    registerMessageHandler(NOTIFICATION_TROOP_HOUSING_ADD_WARRIOR,
                           &TroopHousing::onNOTIFICATION_TROOP_HOUSING_ADD_WARRIOR);
    registerMessageHandler(NOTIFICATION_BUILDING_RELOCATED, &TroopHousing::onNOTIFICATION_BUILDING_RELOCATED);
    registerMessageHandler(NOTIFICATION_TROOP_HOUSING_CELEBRATE, &TroopHousing::onNOTIFICATION_TROOP_HOUSING_CELEBRATE);
    registerMessageHandler(NOTIFICATION_ENTITY_FINISH_PLACE, &TroopHousing::reloadUsedBlockIndexies);
    registerProperty(ENTITY_PROPERTY_TROOP_HOUSING_REMAIN_SPACE, &TroopHousing::remainingSpace);
}

void TroopHousing::reloadUsedBlockIndexies() {
    if (const auto record = Map::EntityInfo::of<Map::BuildingInfo>(*entity()))
        _spaces = record->spaceBlockIndexies();
}

int TroopHousing::remainingSpace() const {
    const auto camp = config();
    // A camp under construction offers no room, whatever its level would give.
    if (!camp || entityProperty(ENTITY_PROPERTY_BUILDING_STATUS) == Model::BuildingStatus::Constructing)
        return 0;
    int space = camp->levelInt(Model::LevelSpecifiedDataType::HousingSpace, level());
    // A troop without a configuration takes up nothing. If the level gives 20 and three troops
    // need 5 each, 5 remain.
    for (const Troop& troop : _warriors) {
        if (const auto unit = troopConfig(*troop))
            space -= unit->housingSpace();
    }
    return space;
}

// `_spaces` must not be empty here, because its size is the bound of the draw. Both callers check
// that first.
Location TroopHousing::randomSpace() const {
    return _spaces[static_cast<std::size_t>(engine::Random::shared().below(static_cast<int>(_spaces.size())))];
}

void TroopHousing::onNOTIFICATION_TROOP_HOUSING_ADD_WARRIOR(const Core::Message& message) {
    const Troop troop = message.get(PARAMETER_SOURCE).lock();
    if (!troop)
        return;
    // The list holds strong references, so the camp shares in the ownership of its troops.
    _warriors.push_back(troop);
    // A troop can arrive before any event has filled the list.
    if (_spaces.empty())
        reloadUsedBlockIndexies();

    if (!message.get(PARAMETER_JUST_PLACE_INTO_TROOP_HOUSING)) {
        if (Path path = pathToCamp(troop); !path.empty())
            troop->sendMessage(REQUEST_PATHMOVEABLE_START_PATH,
                               walk(troop, std::move(path)).set(PARAMETER_TARGET, weakEntity()),
                               Core::Delivery::Deferred);
    } else if (const PlaygroundLayer* map = currentPlayground(); map && !_spaces.empty() && troopConfig(*troop)) {
        troop->setPosition(map->blockPositon(randomSpace()));
        randomMove(troop);
    }
}

void TroopHousing::onNOTIFICATION_BUILDING_RELOCATED(const Core::Message& message) {
    // The message names the building that was moved, and other buildings do not concern this camp.
    if (message.get(PARAMETER_TARGET).lock().get() != entity())
        return;
    // This comes before the new walks, since the turn after each of them draws from the new
    // locations.
    reloadUsedBlockIndexies();
    for (const Troop& troop : _warriors) {
        Path path = pathToCamp(troop);
        // Without a path the troop is left undisturbed in its present walk or pause.
        if (path.empty())
            continue;
        troop->sendMessage(REQUEST_MOVEABLE_STOP_MOVING);
        // This also drops a pending pause, which would otherwise end in a second walk with an
        // outdated path.
        troop->stopAllActions();
        troop->sendMessage(REQUEST_PATHMOVEABLE_START_PATH,
                           walk(troop, std::move(path)).set(PARAMETER_TARGET, weakEntity()));
    }
}

void TroopHousing::onNOTIFICATION_TROOP_HOUSING_CELEBRATE() {
    for (const Troop& troop : _warriors) {
        // A walking troop is left alone, and its completion carries the chain on.
        if (troop->property(ENTITY_PROPERTY_CHARACTER_STATUS) == CharacterStatus::Walking)
            continue;
        // The pause has to go, or its walk could cut the cheering short. The delayed turn below
        // takes its place in the chain.
        troop->stopAllActions();
        troop->setProperty(ENTITY_PROPERTY_CHARACTER_STATUS, CharacterStatus::Celebrate);
        troop->runAction(engine::callAfter(Utilities::random(kShortestCheer, kLongestCheer), nextTurn(troop)));
    }
}

void TroopHousing::randomMove(const Troop& troop) {
    const PlaygroundLayer* map = currentPlayground();
    if (!map || !troopConfig(*troop))
        return;
    // The status is set before any path is sought, so a troop that finds no way to go still stops
    // cheering or walking.
    troop->setProperty(ENTITY_PROPERTY_CHARACTER_STATUS, CharacterStatus::Idle);
    if (_spaces.empty())
        return;

    const Location to = randomSpace();
    const Location from = map->locationOnMapBak(map->convertToWorldSpace(troop->getPosition()));
    // Drawing the troop's own location counts as having no path, and the nearest other space is
    // tried instead.
    Path path = from == to ? Path() : map->makePathFromBlockToBlock(from, to);
    if (path.empty())
        path = pathToNearestSpace(*troop, from);
    if (path.empty())
        return;

    // The path is worked out before the pause, from where the troop stands now. The action runs on
    // the troop itself, so it captures only a weak reference and does not keep its own troop
    // alive.
    troop->runAction(engine::callAfter(Utilities::random(kShortestPause, kLongestPause),
                                       [weakTroop = WeakEntity(troop), request = walk(troop, std::move(path))] {
                                           if (const Troop walker = weakTroop.lock())
                                               walker->sendMessage(REQUEST_PATHMOVEABLE_START_PATH, request);
                                       }));
}

std::function<void()> TroopHousing::nextTurn(const Troop& troop) {
    return [this, camp = weakEntity(), weakTroop = WeakEntity(troop)] {
        // `held` keeps the camp's entity, and with it `this`, alive until `randomMove()` returns.
        const auto held = camp.lock();
        if (const Troop walker = weakTroop.lock(); held && walker)
            randomMove(walker);
    };
}

TroopHousing::Path TroopHousing::pathToCamp(const Troop& troop) const {
    const PlaygroundLayer* map = currentPlayground();
    // The configuration is checked here because `walk()` reads the speed from it without a check
    // of its own.
    return map && troopConfig(*troop) ? map->makePathFromEntityToBuilding(troop, sharedEntity(), 0) : Path();
}

TroopHousing::Path TroopHousing::pathToNearestSpace(Core::Entity& troop, Location from) const {
    Location nearest;
    // -1 stands for no space found yet.
    int shortest = -1;
    for (const Location space : _spaces) {
        const Location step = space - from;
        const int length = step.x * step.x + step.y * step.y;
        // A length of 0 is the location where the troop already stands, which would be no step at
        // all.
        if (length > 0 && (shortest < 0 || length < shortest)) {
            nearest = space;
            shortest = length;
        }
    }
    // The lengths are squared, so the limit of 100 means ten locations. From (10, 10), a space at
    // (13, 14) has 9 + 16 = 25 and is reached by a single straight step, while one at (21, 10) has
    // 121 and is too far.
    if (shortest > 0 && shortest <= kLongestStepSquared)
        return {currentPlayground()->blockPositon(nearest)};

    const engine::Point position = troop.getPosition();
    const Location whole = Location::of(position);
    engine::log::info("================warrior position: ", whole.x, ",", whole.y, "==================");
    // One coordinate beyond the limit is enough to reset the position. The path stays empty all
    // the same, so this turn ends without a walk.
    if (position.x > kFarOffTheMap || position.y > kFarOffTheMap)
        troop.setPosition({});
    engine::log::warning("Error! Find Wrong block: src{", from.x, ",", from.y, "},des{", nearest.x, ",", nearest.y,
                         "},shortLength is ", shortest);
    return {};
}

// The troop must have a configuration. `randomMove()` checks for it directly and the message
// handlers through `pathToCamp()`.
Core::Parameters TroopHousing::walk(const Troop& troop, Path path) {
    return {{PARAMETER_PATH, std::move(path)},
            {PARAMETER_SPEED, troopConfig(*troop)->realSpeed()},
            {PARAMETER_COMPLETION, nextTurn(troop)}};
}

}  // namespace kro::Game::Components
