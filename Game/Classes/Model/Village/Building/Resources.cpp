/*
 * Handles the two ways a building holds resources. A producer gathers units in one counter, which
 * grows by the time away at loading and then by one with each timer tick, until Collect empties
 * it. The town hall and the storages keep an amount per resource, which Store and Withdraw move
 * within the limits of capacity and contents. Changes made by ticks, collecting and storing are
 * announced through notifyResource.
 */
#include "Model/ModelNames.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/CDataBuilding.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {

namespace {

// A full producer says so again, but no more often than this many seconds.
constexpr int kFullReminderInterval = 11;

// These negative results of Store tell a failure from an amount taken, which is 0 or more.
constexpr int kUnknownCapacity = -1;
constexpr int kOverCapacity = -3;

struct StoreKind {
    Model::ResourceType resource;
    const char* name;
    bool (*capacity)(const std::string&, int, int&);
    bool inTownHall;
};

// The town hall holds only the kinds marked true. A storage is matched by its own resource
// instead, so the flag does not affect it.
constexpr std::array kStoreKinds{
    StoreKind{Model::ResourceType::Gold, "Gold", CDataConfig::Building_MaxStoredGold, true},
    StoreKind{Model::ResourceType::Elixir, "Elixir", CDataConfig::Building_MaxStoredElixir, true},
    StoreKind{Model::ResourceType::DarkElixir, "DarkElixir", CDataConfig::Building_MaxStoredDarkElixir, false},
};

// Gives null for a resource that is not in the table, such as None. The pointer stays valid
// because the table is static.
const StoreKind* storeKindOf(Model::ResourceType type) {
    const auto kind = std::ranges::find(kStoreKinds, type, &StoreKind::resource);
    return kind == kStoreKinds.end() ? nullptr : &*kind;
}

}  // namespace

Model::ResourceType CDataBuilding::ResourceType() const {
    return isProducer() ? ResourceTypeFromTypeID(typeId()) : Model::ResourceType::None;
}

int CDataBuilding::ResourcePerHour() const {
    return configured(Building_ResourcePerHour);
}

int CDataBuilding::ResourceCurrent(Model::ResourceType type) const {
    return isProducer() ? _uncollected : Stored(type);
}

// Gives the seconds that have gone into the next unit. It is meant that the credit may exceed the producer's limit.
int CDataBuilding::creditTimeAway() {
    // The last collect time is not moved forward here, so a second call would credit the same
    // seconds again.
    const std::int64_t seconds = saturatingSub(localNow(), _lastCollectTime);
    const int rate = ResourcePerHour();
    if (seconds <= 0 || rate <= 0)
        return 0;
    // The 64-bit product cannot overflow. At 1200 per hour, 10 seconds give 12000 / 3600 = 3
    // units, which took 3 * 3600 / 1200 = 9 seconds, so 1 second is left over.
    const std::int64_t produced = seconds * rate / kSecondsPerHour;
    const int leftover = saturate(seconds - produced * kSecondsPerHour / rate);
    _uncollected = saturate(_uncollected + produced);
    LOG("building:%d produced resource:%d from last collect time", id(), saturate(produced));
    LOG("building:%d fix time:%d", id(), leftover);
    return leftover;
}

void CDataBuilding::OnInterval_ResourceCollector() {
    const int limit = configured(Building_ResourceMax);
    if (limit == 0)
        return;
    if (_uncollected < limit) {
        // The tick that reaches the limit falls through and reports a full producer at once. With
        // a limit of 100, going from 98 to 99 reports production and from 99 to 100 reports full;
        // later ticks wait for the reminder interval.
        if (++_uncollected < limit)
            return notifyResource(NOTIFY_BUILDING_RESOURCE_PRODUCE, ProducesResource(), _uncollected);
    } else if (saturatingSub(localNow(), _lastFullTime) < kFullReminderInterval) {
        return;
    }
    _lastFullTime = localNow();
    notifyResource(NOTIFY_BUILDING_RESOURCE_FULL, ProducesResource(), limit);
}

int CDataBuilding::Collect(int limit, int& collected, bool discardRest) {
    collected = 0;
    if (!isNormal())
        return kRefused;
    if (_uncollected == 0)
        return 0;
    // With 80 waiting and a limit of 50, 50 are collected and 30 stay, or none if the rest is
    // discarded. A limit of 0 or less collects nothing, but discarding still empties the producer.
    collected = std::clamp(limit, 0, _uncollected);
    _uncollected = discardRest ? 0 : _uncollected - collected;
    notifyResource(NOTIFY_BUILDING_RESOURCE_COLLECTED, ProducesResource(), collected);
    return 0;
}

bool CDataBuilding::CanStore(Model::ResourceType type) const {
    const auto* kind = storeKindOf(type);
    if (typeId() == BuildingTypeId::TownHall || typeId() == BuildingTypeId::NpcTownHall)
        return kind && kind->inTownHall;
    return IsStorage(typeId()) && ResourceTypeFromTypeID(typeId()) == type;
}

int CDataBuilding::MaxStored(Model::ResourceType type) const {
    const auto* kind = storeKindOf(type);
    return kind ? configured(kind->capacity, kUnknownCapacity) : kUnknownCapacity;
}

int CDataBuilding::Store(Model::ResourceType type, int amount) {
    if (!CanStore(type))
        return 0;
    const char* name = storeKindOf(type)->name;
    const int capacity = MaxStored(type);
    if (capacity < 0)
        return kUnknownCapacity;
    LOG("id:%d,MaxStored%s:%d", id(), name, capacity);
    // Checked before the clamp below, whose upper bound must not be negative.
    if (Stored(type) > capacity)
        return kOverCapacity;
    // With a capacity of 1000 and 900 stored, an offer of 300 is cut to 100. A negative amount
    // takes nothing.
    const int taken = std::clamp(amount, 0, capacity - Stored(type));
    changeStored(type, taken, std::string(name) + "Stored");
    return taken;
}

int CDataBuilding::Withdraw(Model::ResourceType type, int amount) {
    if (!CanStore(type))
        return 0;
    const int given = std::clamp(amount, 0, Stored(type));
    changeStored(type, -given, std::string(storeKindOf(type)->name) + "Withdrew");
    return given;
}

void CDataBuilding::changeStored(Model::ResourceType type, int change, const std::string& label) {
    LOG("id:%d,%s before:%d", id(), label.c_str(), Stored(type));
    _stored.setResource(type, Stored(type) + change);
    LOG("id:%d,%s after:%d", id(), label.c_str(), Stored(type));
    notifyResource(NOTIFY_BUILDING_STORAGE_CHANGED, type, Stored(type));
}

// The amount depends on the event: the units waiting, the limit when full, the units collected, or
// the new total of a store.
void CDataBuilding::notifyResource(Name name, Model::ResourceType type, int amount) {
    notify(name, {{PARAMETER_RESOURCE_TYPE, type}, {PARAMETER_RESOURCE_AMOUNT, amount}});
}

}  // namespace kro::Game::Model::Data
