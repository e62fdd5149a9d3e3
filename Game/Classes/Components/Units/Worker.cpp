/*
 * Moves builders and villagers about by a loop of messages. A move request settles the target,
 * finds a path and starts a walk, whose completion leads to `arrive()`. There the person is
 * removed at home, works at the site or takes a rest, and work and rest may end in the next move
 * request. `_target` and `_goingHome` carry the state from one step to the next and are set anew
 * by each accepted request. Most steps run later as callbacks, so they look the target and the
 * playground up again instead of relying on earlier checks.
 */
#include "Components/Units/Worker.h"

#include <algorithm>

#include "Components/Combat/CombatRules.h"
#include "Components/Units/Direction.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "KroFramework/Utilities/RandomRange.h"
#include "KroFramework/Utilities/ValueConversions.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/Config/ConfigTables.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {
namespace {

using Model::BuildingClass;
using Model::BuildingStatus;
using Model::CharacterStatus;

const Utilities::Creatable<Worker> kCreatable{"worker"};

constexpr float speedOf(int tableValue) {
    return static_cast<float>(Utilities::zunValueConvSpeed(Utilities::zunJsonDataConvValue(tableValue)));
}

constexpr float kWorkSpeed = speedOf(2000);
constexpr float kHomeSpeed = speedOf(1000);
constexpr float kReach = 10;

// In seconds.
constexpr float kShortestPause = 1.5f;
constexpr float kLongestPause = 5;
constexpr float kWorkWorthAStep = 1;
constexpr float kRetryDelay = 10;
constexpr float kShortestVisit = 5;
constexpr float kLongestVisit = 15;

constexpr float kStrollOnChance = 0.95f;
constexpr Location kGateApproach{3, 0};
constexpr Location kGateExit{2, 0};

float chance() {
    return engine::Random::shared().unit();
}

// The list must not be empty, because its size is the bound of the draw.
Location anyOf(const std::vector<Location>& locations) {
    return locations[static_cast<std::size_t>(engine::Random::shared().below(static_cast<int>(locations.size())))];
}

// Needs a current playground. The handler of move requests and `visitTownHall()` make sure of one
// before they get here.
Location locationAt(engine::Point position) {
    const PlaygroundLayer& map = *currentPlayground();
    return map.locationOnMap(map.convertToWorldSpace(position));
}

bool isBeingWorkedOn(const Core::Entity& site) {
    const BuildingStatus status = site.property(ENTITY_PROPERTY_BUILDING_STATUS);
    return status == BuildingStatus::Constructing || status == BuildingStatus::Upgrading ||
           status == BuildingStatus::Clearing;
}

}  // namespace

void Worker::setProperty(const std::string& key, const FptNode& node) {
    if (key == "type")
        _type = node.get_value<std::string>();
}

void Worker::onAttach() {
    registerMessageHandler(REQUEST_WORKER_MOVE_TO_BUILDING, &Worker::onREQUEST_WORKER_MOVE_TO_BUILDING);
    // The walking pose is tied to the announcement of the movement, so `walk()` does not have to
    // set it.
    registerMessageHandler(NOTIFICATION_MOVEABLE_WILL_MOVE_TO_POSITION,
                           [this] { setCharacterStatus(CharacterStatus::Walking); });
    registerMessageHandler(NOTIFICATION_BUILDING_RELOCATED, &Worker::onNOTIFICATION_BUILDING_RELOCATED);
    registerWritableProperty(ENTITY_PROPERTY_WORKER_IS_GIRL, &Worker::_isGirl);

    // Villagers stroll at the speed of this character, or at the homeward speed if the table has
    // no such entry.
    const auto pacemaker = Model::ConfigTables::currentTables().characterConfigOfName("Barbarian");
    _strollSpeed = pacemaker ? pacemaker->realSpeed() : kHomeSpeed;
}

Location Worker::currentLocation() const {
    return locationAt(entity()->getPosition());
}

void Worker::setCharacterStatus(CharacterStatus status) {
    _status = status;
    // The animation depends on the current direction too, so a turn has to come before the change
    // of status.
    runAnimation(animationName(actionOf(status), entityProperty(ENTITY_PROPERTY_CURRENT_DIRECTION)));
}

void Worker::requestMove(Core::Parameters parameters) const {
    sendMessage(REQUEST_WORKER_MOVE_TO_BUILDING, std::move(parameters), Core::Delivery::Deferred);
}

void Worker::walk(Path path, float speed, std::function<void()> onArrival) const {
    sendMessage(
        REQUEST_PATHMOVEABLE_START_PATH,
        {{PARAMETER_PATH, std::move(path)}, {PARAMETER_SPEED, speed}, {PARAMETER_COMPLETION, std::move(onArrival)}},
        Core::Delivery::Deferred);
}

void Worker::onREQUEST_WORKER_MOVE_TO_BUILDING(const Core::Message& message) {
    // Someone on the way home ignores further requests, such as one left over from work, unless it
    // is marked as a first dispatch.
    if (!currentPlayground() || (_goingHome && !message.get(PARAMETER_FIRST_DISPATCH)))
        return;
    _goingHome = false;
    _target = message.get(PARAMETER_TARGET);
    const bool hasTarget = message.hasParameter(PARAMETER_TARGET);
    // A builder without a target stays where it is, since strolling is for the others.
    if (isBuilder() && !hasTarget)
        return;

    Path path = hasTarget ? pathToTarget(message) : strollingPath(message.get(PARAMETER_NEED_FIND_PATH));
    // The retry carries no target, so a villager that found no way to one goes strolling after ten
    // seconds. The flag makes `strollingPath()` look for a better place to start from.
    if (path.empty() && _type == "villager") {
        runAfter(kRetryDelay, [this] { requestMove({{PARAMETER_NEED_FIND_PATH, true}}); });
        engine::log::debug("继续搜索路径，这个有问题吧？");
        return;
    }

    // Any hut counts as home, even one that the builder was sent to work on.
    const BuildingClass home = isBuilder() ? BuildingClass::Worker : BuildingClass::TownHall;
    const auto target = _target.lock();
    // This decides what `arrive()` does, as a person who reaches home is removed there.
    _goingHome = target && target->property(ENTITY_PROPERTY_BUILDING_CLASS) == home;

    const float usualSpeed = isBuilder() ? kWorkSpeed : _strollSpeed;
    // The mere presence of the parameter selects the homeward speed, and its value is not read.
    const float speed = message.hasParameter(PARAMETER_WORKER_GOHOME) ? kHomeSpeed : usualSpeed;
    walk(std::move(path), speed, [this, speed] { arrive(speed); });
}

void Worker::onNOTIFICATION_BUILDING_RELOCATED(const Core::Message& message) {
    // Marking the request as a first dispatch gets it past the check for going home and has a
    // builder find a full path instead of a step around the site.
    if (const auto target = _target.lock(); target && target == message.get(PARAMETER_TARGET).lock())
        requestMove({{PARAMETER_TARGET, _target}, {PARAMETER_FIRST_DISPATCH, true}});
}

Worker::Path Worker::pathToTarget(const Core::Message& request) const {
    const PlaygroundLayer& map = *currentPlayground();
    const auto target = _target.lock();
    if (!target)
        return {};
    if (!isBuilder()) {
        Location capped{PlaygroundLayer::kCappedSearch, PlaygroundLayer::kCappedSearch};
        return map.makePathFromEntityToBuilding(sharedEntity(), target, kReach, nullptr, 0, &capped);
    }
    // Without the mark the builder is already at the site and only changes its spot.
    if (!request.hasParameter(PARAMETER_FIRST_DISPATCH))
        return findFamerPath(*target);
    if (!request.hasParameter(PARAMETER_WORKER_GOHOME))
        return map.makePathFromEntityToBuilding(sharedEntity(), target, kReach);
    // The way home ends at the gate of the hut, while a way to work ends within reach of the
    // building.
    const auto hut = Map::EntityInfo::of<Map::BuildingInfo>(*target);
    return hut ? map.makePathFromBlockToBlock(currentLocation(), hut->gateBlockIndex()) : Path();
}

Worker::Path Worker::findFamerPath(const Core::Entity& target) const {
    const auto site = Map::EntityInfo::of<Map::BuildingInfo>(target);
    if (!site)
        return {};
    const Location middle = locationAt(centerOf(target));
    std::vector<Location> spots = site->spaceBlockIndexies();
    // Both coordinates have to be greater than those of the middle. With the middle at (10, 10), a
    // spot at (12, 11) stays and one at (12, 10) goes.
    std::erase_if(spots, [middle](Location spot) { return spot.x <= middle.x || spot.y <= middle.y; });
    if (spots.empty()) {
        engine::log::debug("Can't find a useful block!");
        // The builder's own position serves as the path, so the result is not empty although there
        // is nowhere to step.
        return {entity()->getPosition()};
    }
    const Location spot = anyOf(spots);
    // Drawing the spot where the builder already stands gives an empty path.
    return spot == currentLocation() ? Path() : Path{currentPlayground()->blockPositon(spot)};
}

Worker::Path Worker::strollingPath(bool stuck) const {
    const PlaygroundLayer& map = *currentPlayground();
    if (map.playgroundBoxBlocks().empty())
        return {};
    Location from = currentLocation();
    if (stuck) {
        engine::log::debug("阿图，路径出问题了，我找不到路了！");
        if (const auto building = map.getBuildingInfoAtBlock(from)) {
            const auto& spaces = building->spaceBlockIndexies();
            // Only the start of the search moves out of the building, not the person. Without free
            // locations it shifts by one on both axes, so (8, 8) becomes (7, 7).
            from = spaces.empty() ? from - Location{1, 1} : spaces.back();
        }
    }
    return map.makePathFromBlockToBlock(from, anyOf(map.playgroundBoxBlocks()));
}

void Worker::arrive(float speed) {
    if (_goingHome) {
        if (const auto home = _target.lock())
            home->runAnimation("startZ");
        // The removal is only scheduled, because this code runs in a callback of the very entity
        // that is to go.
        entity()->setScheduledForRemove(true);
        return;
    }
    const float pause = Utilities::random(kShortestPause, kLongestPause);
    if (isBuilder())
        work(pause);
    else
        rest(pause, speed);
}

void Worker::work(float seconds) {
    const auto site = _target.lock();
    if (!site)
        return;
    // The builder turns to the site first, since the animation chosen next depends on the
    // direction.
    sendMessage(REQUEST_ENTITY_CALC_DIRECTION, {{PARAMETER_TARGET, _target}});
    setCharacterStatus(chance() <= 0.5f ? CharacterStatus::Building2 : CharacterStatus::Building);
    // Near the end of the work no further step is planned. With a pause of 3 seconds, a site with
    // 4 seconds or less to go keeps the builder hammering on the spot.
    if (site->property(ENTITY_PROPERTY_BUILDING_REMAIN_TIME) <= seconds + kWorkWorthAStep)
        return;
    runAfter(seconds, [this] {
        // The site may have vanished or been finished during the pause, so it is checked again.
        // The request has no first dispatch mark and therefore leads to a step around the site.
        if (const auto target = _target.lock(); target && isBeingWorkedOn(*target))
            requestMove({{PARAMETER_TARGET, _target}});
    });
}

void Worker::rest(float seconds, float speed) {
    setCharacterStatus(chance() < 0.5f ? CharacterStatus::Idle : CharacterStatus::Celebrate);
    // This is a fresh draw, independent of the pose: 95 in 100 rests end in a stroll and the
    // others in a visit.
    if (chance() <= kStrollOnChance)
        runAfter(seconds, [this] { requestMove(); });
    else
        visitTownHall(seconds, speed);
}

// The visit bypasses the move request, so `_goingHome` stays unset and the villager comes out
// again instead of being removed.
void Worker::visitTownHall(float delay, float speed) {
    const PlaygroundLayer* map = currentPlayground();
    if (!map)
        return;
    const auto hall = std::ranges::find(map->buildings(), BuildingClass::TownHall, &Map::BuildingInfo::buildingClass);
    if (hall == map->buildings().end())
        return;
    const Location gate = (*hall)->gateBlockIndex();
    // With the gate at (20, 20), the search leads to (23, 20), a straight walk goes from there to
    // the gate, and the way out later ends at (22, 20).
    Path path = map->makePathFromBlockToBlock(currentLocation(), gate + kGateApproach);
    // The gate is added even if the search found nothing, so the path has at least this point.
    path.push_back(map->blockPositon(gate));
    runAfter(delay,
             [this, path, gate, speed] { walk(path, speed, [this, gate, speed] { stayInTownHall(gate, speed); }); });
}

void Worker::stayInTownHall(Location gate, float speed) {
    entity()->setVisible(false);
    runAfter(engine::Random::shared().uniform(kShortestVisit, kLongestVisit), [this, gate, speed] {
        // The villager is shown again before the map is looked up, so it does not stay hidden when
        // there is none.
        entity()->setVisible(true);
        if (const PlaygroundLayer* map = currentPlayground())
            walk({entity()->getPosition(), map->blockPositon(gate + kGateExit)}, speed, [this] { requestMove(); });
    });
}

}  // namespace kro::Game::Components
