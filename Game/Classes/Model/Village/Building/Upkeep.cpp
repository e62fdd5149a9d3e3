/*
 * Restores what a building has lost and manages its add-on item. Hp comes back step by step
 * through OnSeconds_RecoverHp, or at once through Repair, and ammunition is refilled in one go.
 * The cost methods only compute a price and charge nothing.
 */
#include "Model/Config/Arithmetic.h"
#include "Model/ModelNames.h"
#include "Model/Village/BuildingExtra.h"
#include "Model/Village/CDataBuilding.h"

namespace kro::Game::Model::Data {

namespace {

// The steps of a recovery need not add up to exactly 100.
constexpr float kRecoveredHp = 99.9999f;

}  // namespace

void CDataBuilding::OnSeconds_RecoverHp() {
    if (IsTrap())
        return;
    _hp += _recoveryPerSecond;
    // Snaps rounding errors and overshoot to exactly 100, for example 98 + 5 = 103. The equality
    // test below relies on this.
    if (_hp >= kRecoveredHp)
        _hp = kFullHp;
    notify(NOTIFY_BUILDING_RECOVER_HP, {{PARAMETER_CURRENT_HP, _hp}});
    if (_hp == kFullHp)
        notify(NOTIFY_BUILDING_RECOVER_HP_COMPLETED);
}

int CDataBuilding::RepairCost() const {
    return _hp < kFullHp ? configured(Trap_RearmCost) : 0;
}

int CDataBuilding::Repair() {
    if (_hp >= kFullHp)
        return 0;
    _hp = kFullHp;
    return notify(NOTIFY_TRAP_REPAIR_COMPLETED, {{PARAMETER_TYPEID, typeId()}, {PARAMETER_TYPEID_STR, typeName()}});
}

Model::ResourceType CDataBuilding::AmmoResourceType() const {
    auto type = Model::ResourceType::None;
    Building_AmmoResourceType(typeName(), type);
    return type;
}

int CDataBuilding::AmmoCost() const {
    return configured(Building_AmmoResource);
}

int CDataBuilding::ReloadAmmoCost() const {
    const int capacity = AmmoCount();
    // The price per round is rounded down before multiplying: a full load of 30 for 1000 costs 33
    // per round, so 10 missing rounds cost 330. A capacity of 0 is caught before the division.
    return capacity > 0 ? saturatingMul(AmmoCost() / capacity, saturatingSub(capacity, _info.ammocur())) : 0;
}

int CDataBuilding::ReloadAmmo() {
    _info.set_ammocur(AmmoCount());
    return notify(NOTIFY_RELOAD_AMMO, {{PARAMETER_AMOUNT, _info.ammocur()}});
}

int CDataBuilding::AddonItem_Embed(int type, int id, int level) {
    if (!_info.addon().empty())
        return kRefused;
    *_info.add_addon() = makeAddonItem(type, id, level);
    notifyStone(NOTIFY_MAGICSTONE_EMBED, _info.addon(0));
    return 0;
}

int CDataBuilding::AddonItem_Remove(int& type, int& id, int& level) {
    if (_info.addon().empty())
        return kRefused;
    // Copied, because clearing the list would invalidate a reference into it, and the values are
    // still needed for the caller and the event.
    const AddonItem item = _info.addon(0);
    _info.clear_addon();
    type = item.type();
    id = item.id();
    level = item.level();
    notifyStone(NOTIFY_MAGICSTONE_REMOVE, item);
    return 0;
}

void CDataBuilding::notifyStone(Name name, const AddonItem& stone) {
    notify(name, {{PARAMETER_MAGICSTONE_ID, stone.id()}, {PARAMETER_MAGICSTONE_LEVEL, stone.level()}});
}

}  // namespace kro::Game::Model::Data
