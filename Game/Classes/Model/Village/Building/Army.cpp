/*
 * Runs the training queue of a building that makes troops or spells, and the research of a
 * laboratory. Orders come in through `CreateWeapon` and `Research`, the `OnSeconds` methods move
 * the work on, and each change is announced by a notification. Training and research both use
 * `_otherTimer`, which starts with the first work and stops when none is left. Several steps read
 * the queue's head before they change the queue, because the old head is needed afterwards.
 */
#include "Model/Config/Arithmetic.h"
#include "Model/ModelNames.h"
#include "Model/Village/CDataBuilding.h"
#include "Model/Village/CDataTroop.h"
#include "Model/Village/ServerTime.h"
#include "Model/Village/UnitIds.h"

namespace kro::Game::Model::Data {

const std::vector<CharacterInfo>& CDataBuilding::TrainingCharacters() const {
    // The result is a reference, so a building without a queue needs a list that stays alive.
    static const std::vector<CharacterInfo> kNone;
    return _queue ? _queue->entries() : kNone;
}

int CDataBuilding::TrainingRemainTime() const {
    // This is the value that `notifyHead` sends as the total, not the time left for the head
    // alone.
    return IsTraining() ? _queue->TrainingData()->total : 0;
}

int CDataBuilding::ArmyRefreshTime() const {
    return localNow();
}

int CDataBuilding::MaxUnitProduction() const {
    return configured(Building_UnitProduction);
}

int CDataBuilding::UnitOfTroopHousing() const {
    return configured(Building_HousingSpace);
}

void CDataBuilding::UpdateCharacterLevel(int typeId, int level) {
    if (_queue)
        _queue->UpdateCharacterLevel(GetTroopName(typeId), level);
}

int CDataBuilding::CreateWeapon(int typeId, int level, int count) {
    if (!_queue)
        return kRefused;
    // The sign chooses the direction: 3 adds three units and -3 removes three. Removing gives 0
    // even if no such unit was queued.
    if (count > 0)
        return enqueue(typeId, level, count);
    // A plain minus would overflow for the smallest int.
    dequeue(typeId, saturatingSub(0, count));
    return 0;
}

int CDataBuilding::enqueue(int unitTypeId, int level, int count) {
    const auto& name = GetTroopName(unitTypeId);
    // A forge checks the room for one spell only: the village has checked the whole order, with the spells it holds.
    const int checked = typeId() == BuildingTypeId::SpellForge ? 1 : count;
    const int space = saturatingMul(_queue->HousingSpace(name), checked);
    // The order is taken whole or not at all. With 30 places in use and room for 50, four units of
    // 5 places fit exactly, and a fifth would make the whole order fail. Saturating sums keep a
    // huge count from wrapping round to a small one.
    if (count > kMaxUnitsOfOneType || saturatingAdd(space, UnitTraining()) > MaxUnitProduction())
        return kRefused;

    // Read before the loop, which fills the queue. If something was already in training, the timer
    // runs and its start has been announced.
    const bool wasIdle = _queue->empty();
    for (int i = 0; i < count; ++i)
        _queue->AddCharacter(name, level, nextUnitId());
    if (wasIdle) {
        StartTimer_Other();
        notifyHead(NOTIFY_CHARACTER_TRAINING_BEGIN);
        notifyHead(NOTIFY_CHARACTER_TRAINING_START);
        notifyHead(NOTIFY_CHARACTER_TRAINING);
    }
    return 0;
}

void CDataBuilding::dequeue(int typeId, int count) {
    // Taken before the removal, to see afterwards whether another type has moved to the front.
    const auto head = _queue->TrainingData();
    if (!_queue->RemoveCharacter(GetTroopName(typeId), count))
        return;
    if (_queue->empty()) {
        // Only a change of type at the front is announced as a new start. If some units of the
        // front type remain, nothing is sent.
        OnTrainingIdle();
    } else if (_queue->entries().front().type() != head->name) {
        notifyHead(NOTIFY_CHARACTER_TRAINING_START);
        notifyHead(NOTIFY_CHARACTER_TRAINING);
    }
}

void CDataBuilding::OnSeconds_Training() {
    // The queue must not be empty here. The name is copied because the step below may remove the
    // entry it comes from.
    const std::string unitName = _queue->entries().front().type();
    switch (_queue->OnSeconds_Training()) {
        case CTrainingBase::Step::NoRoom:
            // The timer is not stopped, so a later tick can try again once there is room.
            notify(NOTIFY_CHARACTER_TROOPHOUSING_FULL, unitParameters(GetTroopTypeID(unitName)));
            return;
        case CTrainingBase::Step::Completed:
            notifyTrained(unitName, 1);
            // After the last unit this sends nothing, and the check below then ends the training.
            notifyHead(NOTIFY_CHARACTER_TRAINING_START);
            break;
        case CTrainingBase::Step::Training: break;
    }
    if (IsTraining())
        notifyHead(NOTIFY_CHARACTER_TRAINING);
    else
        OnTrainingIdle();
}

int CDataBuilding::finishTraining() {
    std::vector<CharacterInfo> finished;
    if (!_queue->FinishNow(finished))
        return kRefused;
    for (const auto& entry : finished) {
        // Spells are announced one by one, and troops a type at a time.
        const int batch = typeId() == BuildingTypeId::SpellForge ? 1 : entry.ids_size();
        // Five finished spells give five notifications of 1, and five troops of a type give one of
        // 5. An entry without ids would give a batch of 0, but then the loop does not run.
        for (int done = 0; done < entry.ids_size(); done += batch)
            notifyTrained(entry.type(), batch);
    }
    OnTrainingIdle();
    return 0;
}

void CDataBuilding::OnTrainingIdle() {
    _otherTimer.stop();
    notify(NOTIFY_CHARACTER_TRAINING_END);
}

void CDataBuilding::notifyHead(Name name) {
    // An empty queue has no head, so callers need not check for one.
    if (const auto head = _queue->TrainingData()) {
        notify(name, unitParameters(GetTroopTypeID(head->name),
                                    {{PARAMETER_REMAINTIME, head->remain}, {PARAMETER_REMAINTIME_TOTAL, head->total}}));
    }
}

void CDataBuilding::notifyTrained(const std::string& unitName, int amount) {
    notify(NOTIFY_CHARACTER_TRAINING_COMPLETED,
           unitParameters(GetTroopTypeID(unitName), {{PARAMETER_CHARACTER_AMOUNT, amount}}));
}

bool CDataBuilding::IsResearching(std::string& name, int& remain) const {
    // Both a type and some time left are needed. On false the outputs stay as they were.
    if (_researchTypeId == 0 || _researchRemain == 0)
        return false;
    name = GetTroopName(_researchTypeId);
    remain = _researchRemain;
    return true;
}

int CDataBuilding::Research(int typeId, int level) {
    const LevelQuery researchTime = isSpellTypeId(typeId) ? Spells_UpgradeTime : Character_UpgradeTime;
    if (!researchTime(GetTroopName(typeId), level, _researchRemain))
        return kRefused;
    // The type is set only after the lookup has succeeded, so a refused request does not name a
    // new research.
    _researchTypeId = typeId;
    StartTimer_Other();
    notifyResearch(NOTIFY_LABORATORY_RESEARCHING_START);
    notifyResearch(NOTIFY_LABORATORY_RESEARCHING);
    return 0;
}

void CDataBuilding::OnSeconds_Laboratory() {
    if (!IsResearching() || _researchRemain < 1)
        return;
    // From 2 the count falls to 1 and is announced; from 1 it falls to 0 and the research
    // completes in the same tick.
    if (--_researchRemain > 0)
        notifyResearch(NOTIFY_LABORATORY_RESEARCHING);
    else
        OnResearchCompleted();
}

int CDataBuilding::OnResearchCompleted() {
    _otherTimer.stop();
    // Needed when the research is completed while seconds are still left.
    _researchRemain = 0;
    // `exchange` hands the old type to the notification and clears the field before it is sent, so
    // a receiver already finds the laboratory idle.
    return notify(NOTIFY_LABORATORY_RESEARCHING_COMPLETED, unitParameters(std::exchange(_researchTypeId, 0)));
}

void CDataBuilding::notifyResearch(Name name) {
    notify(name, unitParameters(_researchTypeId, {{PARAMETER_REMAINTIME, _researchRemain}}));
}

}  // namespace kro::Game::Model::Data
