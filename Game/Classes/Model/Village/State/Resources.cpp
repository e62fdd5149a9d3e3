/*
 * Changes the player's balances and moves the same amounts into or out of the buildings that hold
 * them. ChangeResource is the centre: it checks the balance, lets the stores move what they can,
 * books that amount and tells the listeners. pay comes down to it with a negative delta. Gained
 * gems also count as mileage, which is kept as the DarkElixir balance and measured against a
 * target from the configuration.
 */
#include "Model/ModelNames.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/CPlayerData_i.h"

namespace kro::Game::Model::Data {

namespace {

using Type = Model::ResourceType;

bool isStored(Type type) {
    return std::ranges::count(kStoredResources, type) > 0;
}

int freeSpace(const CDataBuilding& store, Type type) {
    // A building that holds more than its maximum has no space, rather than a negative one that
    // would lower the sums.
    return std::max(0, saturatingSub(store.MaxStored(type), store.Stored(type)));
}

/// Offers each storage an even share of what is left, starting with the one that can move the least, so that what it
/// leaves is spread over the others. Gives the amount moved.
template <class Room, class Move>
int shareOut(std::vector<CDataBuilding*> storages, int amount, Room room, Move move) {
    std::ranges::stable_sort(storages, {}, room);
    int rest = amount;
    int storagesLeft = static_cast<int>(storages.size());
    for (auto* storage : storages) {
        if (rest == 0)
            break;
        // With 100 to store and room for 10, 50 and 200, the shares are 33, 45 and 45, of which
        // 10, 45 and 45 are moved. The last storage is offered the whole rest, so rounding down
        // loses nothing. A negative answer counts as nothing moved.
        rest -= std::max(0, move(storage, rest / storagesLeft--));
    }
    return amount - rest;
}

}  // namespace

std::vector<CDataBuilding*> CPlayerData_i::storesOf(Type type) const {
    std::vector<CDataBuilding*> stores;
    for (const auto& building : _buildings) {
        if (building->CanStore(type) && !building->isConstructing())
            stores.push_back(building.get());
    }
    return stores;
}

std::vector<CDataBuilding*> CPlayerData_i::storagesOf(Type type) const {
    auto stores = storesOf(type);
    // Narrows the stores to real storages. Capacity and availability are summed over the wider
    // list, while shares are dealt out over this one and the town hall is served separately.
    std::erase_if(stores, [](const auto* store) { return !IsStorage(store->typeId()); });
    return stores;
}

int CPlayerData_i::ResourceStorageCapacity(Type type) const {
    if (!isStored(type))
        return -1;
    // The bar for mileage is full at the next target, whatever the buildings could hold.
    if (type == Type::DarkElixir)
        return mileageTarget();
    return sumOf(storesOf(type), [type](const auto* store) { return std::max(0, store->MaxStored(type)); });
}

int CPlayerData_i::ResourceStorageRemainCapacity(Type type) const {
    if (!isStored(type))
        return -1;
    return sumOf(storesOf(type), [type](const auto* store) { return freeSpace(*store, type); });
}

int CPlayerData_i::ResourceStorageAvailable(Type type) const {
    return sumOf(storesOf(type), [type](const auto* store) { return store->Stored(type); });
}

int CPlayerData_i::ResourceCurrent(int buildingId, Type type) const {
    const auto* building = GetBuilding(buildingId);
    return building ? building->ResourceCurrent(type) : 0;
}

bool CPlayerData_i::StoreResource() {
    // Lays the present balances out over the buildings without changing the balances. It stops at
    // the first resource that fails.
    return std::ranges::all_of(kStoredResources, [this](Type type) {
        int stored = 0;
        return StoreResource(type, Resource(type), stored);
    });
}

// The town hall is filled first and the storages share the rest. DarkElixir skips the town hall
// but needs at least one storage. True does not mean that everything found room; `stored` tells
// how much did.
bool CPlayerData_i::StoreResource(Type type, int amount, int& stored) {
    stored = 0;
    const auto storages = storagesOf(type);
    if (type == Type::DarkElixir) {
        if (storages.empty())
            return false;
    } else if (isStored(type)) {
        auto* townHall = GetTownHall();
        const int taken = townHall ? townHall->Store(type, amount) : -1;
        if (taken < 0)
            return false;
        stored = taken;
    }
    stored += shareOut(
        storages, amount - stored, [type](const auto* storage) { return freeSpace(*storage, type); },
        [type](auto* storage, int share) { return storage->Store(type, share); });
    return true;
}

bool CPlayerData_i::WithdrawResource(Type type, int amount, int& taken) {
    taken = 0;
    // Gems are covered by the balance alone, so no building is touched.
    if (type == Type::Gems && IsResourceEnough(type, amount)) {
        taken = amount;
        return true;
    }
    if (amount > ResourceStorageAvailable(type))
        return false;
    // The reverse of storing: the storages are drained first, and the town hall gives only what
    // they could not.
    taken = shareOut(
        storagesOf(type), amount, [type](const auto* storage) { return storage->Stored(type); },
        [type](auto* storage, int share) { return storage->Withdraw(type, share); });
    if (auto* townHall = GetTownHall(); townHall && taken < amount)
        taken += townHall->Withdraw(type, amount - taken);
    return taken == amount;
}

bool CPlayerData_i::IsResourceEnough(Type type, int amount) const {
    // Any other type is refused, even for an amount of 0.
    return (isStored(type) || type == Type::Gems) && Resource(type) >= amount;
}

// A replay lends the local village to the attacker, whose stores are not there.
bool CPlayerData_i::goesThroughStores(Type type) const {
    return _ownVillage && isStored(type) && !(_host && _host->isReplaying());
}

bool CPlayerData_i::canPay(Type type, int amount) const {
    // Both records must cover the price, since paying lowers the balance and the stores together.
    return IsResourceEnough(type, amount) && (!goesThroughStores(type) || ResourceStorageAvailable(type) >= amount);
}

bool CPlayerData_i::pay(Type type, int amount) {
    // The saturating subtraction negates without overflow, even for the lowest int.
    return canPay(type, amount) && ChangeResource(type, saturatingSub(0, amount));
}

bool CPlayerData_i::ChangeResource(Type type, int delta, int* applied) {
    // Cleared first, so that each early return reports 0.
    if (applied)
        *applied = 0;
    if (delta == 0)
        return true;
    // For a gain the negated delta is below 0, so a balance that is not negative passes and only
    // the type matters.
    if (!IsResourceEnough(type, saturatingSub(0, delta)))
        return false;
    // The stores come before the balance, so a refusal here leaves the balance as it was. A gain
    // of 500 with room for 120 goes on as 120.
    if (goesThroughStores(type) && !moveThroughStores(type, delta))
        return false;
    if (applied)
        *applied = delta;
    // Full stores can cut a gain to 0; that still succeeds, but raises no event.
    if (delta == 0)
        return true;

    setResource(type, saturatingAdd(Resource(type), delta));
    // Spending gems takes no mileage away.
    if (type == Type::Gems && delta > 0)
        addMileage(delta);
    notifyResourceChanged(type, delta);
    return true;
}

// Cuts `delta` to what was moved.
bool CPlayerData_i::moveThroughStores(Type type, int& delta) {
    const bool gain = delta > 0;
    int moved = 0;
    if (!(gain ? StoreResource(type, delta, moved) : WithdrawResource(type, saturatingSub(0, delta), moved))) {
        LOG("%sResource error! %d,%d,%d", gain ? "Store" : "Withdraw", static_cast<int>(type), delta, moved);
        return false;
    }
    // The moved amount has no sign, so a withdrawal gets its minus back here.
    delta = gain ? moved : -moved;
    return true;
}

int CPlayerData_i::PresentResources(Type type, int amount) {
    if (!ChangeResource(type, amount))
        return -1;
    return notify(NOTIFY_PRESENT_RESOURCES, {{PARAMETER_RESOURCE_TYPE, type},
                                             {PARAMETER_RESOURCE_AMOUNT, Resource(type)},
                                             {PARAMETER_RESOURCE_CHANGED, amount}});
}

void CPlayerData_i::notifyResourceChanged(Type type, int change) {
    notify(NOTIFY_RESOURCE_CHANGED, {{PARAMETER_RESOURCE_TYPE, type},
                                     {PARAMETER_RESOURCE_AMOUNT, Resource(type)},
                                     {PARAMETER_RESOURCE_CHANGED, change},
                                     {PARAMETER_ISDEFENSE, !_ownVillage}});
}

void CPlayerData_i::notifyCapacity(Type type) {
    notify(NOTIFY_RESOURCE_CAPACITY,
           {{PARAMETER_RESOURCE_TYPE, type}, {PARAMETER_RESOURCE_AMOUNT, ResourceStorageCapacity(type)}});
}

int CPlayerData_i::mileageTarget() const {
    const int level = _mileage.next_level();
    // Levels count from 1 and the configuration from 0, so level 3 reads entry 2. A level outside
    // the table gives 0.
    return level >= 1 && level <= _mileageConfig.configs_size() ? _mileageConfig.configs(level - 1).amount() : 0;
}

void CPlayerData_i::addMileage(int gems) {
    const int mileage = saturatingAdd(Resource(Type::DarkElixir), gems);
    // Reaching the target exactly is still booked here: with 80 of 100, a gain of 20 is added,
    // while 21 leaves the balance alone and asks the host.
    if (mileage <= mileageTarget()) {
        setResource(Type::DarkElixir, mileage);
        notifyResourceChanged(Type::DarkElixir, gems);
    } else if (_host) {
        // Only the server knows the next target and what there is to claim.
        _host->gotUserGemMileage();
    }
}

void CPlayerData_i::setUserMileage(const kro::ResUserGemMileage& mileage) {
    // Must come first, because the capacity sent next is worked out from the new level.
    _mileage = mileage;
    notifyCapacity(Type::DarkElixir);
    setResource(Type::DarkElixir, mileage.amount());
    notifyResourceChanged(Type::DarkElixir, mileage.amount());
}

void CPlayerData_i::gotAward(const kro::ResClaimGemMileageAward& claim) {
    if (!_host)
        return;
    _host->showClaimGemGot(claim.claimed_award());
    _host->gotUserGemMileage();
}

}  // namespace kro::Game::Model::Data
