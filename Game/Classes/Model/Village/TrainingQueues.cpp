/*
 * Trains queued units one at a time, a second for each call of OnSeconds_Training. Units are
 * grouped by type, and _elapsed counts the seconds spent on the first unit of the first entry, so
 * it must return to 0 whenever that unit leaves. The derived classes supply times, housing space
 * and the check for room.
 */
#include "Model/Village/TrainingQueues.h"

#include <algorithm>

#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {

int CTrainingBase::countOf(const std::string& name) const {
    const auto entry = std::ranges::find(_entries, name, &CharacterInfo::type);
    return entry == _entries.end() ? 0 : entry->ids_size();
}

int CTrainingBase::UnitTraining() const {
    return sumOf(_entries,
                 [this](const auto& entry) { return saturatingMul(HousingSpace(entry.type()), entry.ids_size()); });
}

std::optional<CTrainingBase::Progress> CTrainingBase::TrainingData() const {
    if (empty())
        return std::nullopt;
    const auto& name = _entries.front().type();
    const int total = sumOf(
        _entries, [this](const auto& entry) { return saturatingMul(TrainingTime(entry.type()), entry.ids_size()); });
    // Two units of 30 seconds and one of 60, with 10 elapsed, give 20 left for the first and 110
    // for the queue.
    return Progress{name, TrainingTime(name) - _elapsed, total - _elapsed};
}

void CTrainingBase::AddCharacter(const std::string& name, int level, int unitId) {
    auto entry = std::ranges::find(_entries, name, &CharacterInfo::type);
    if (entry == _entries.end()) {
        entry = _entries.emplace(entry);
        entry->set_type(name);
        entry->set_level(level);
    }
    entry->add_ids(unitId);
}

bool CTrainingBase::RemoveCharacter(const std::string& name, int count) {
    const auto entry = std::ranges::find(_entries, name, &CharacterInfo::type);
    if (entry == _entries.end())
        return false;
    if (count < entry->ids_size()) {
        // Ids go from the end: taking 2 of 5 keeps the first 3. A negative count takes none.
        entry->mutable_ids()->Truncate(entry->ids_size() - std::max(count, 0));
        return true;
    }
    // The next entry moves up to the head and must not inherit the progress.
    if (entry == _entries.begin())
        _elapsed = 0;
    _entries.erase(entry);
    return true;
}

void CTrainingBase::UpdateCharacterLevel(const std::string& name, int level) {
    if (const auto entry = std::ranges::find(_entries, name, &CharacterInfo::type); entry != _entries.end())
        entry->set_level(level);
}

void CTrainingBase::SetStartTrainingTime(int time) {
    // A unit that has long waited for room is done, and no more than done.
    if (!empty())
        _elapsed = std::max(0, std::min(saturatingSub(localNow(), time), TrainingTime(_entries.front().type())));
}

CTrainingBase::Step CTrainingBase::OnSeconds_Training() {
    if (empty())
        return Step::Training;
    const std::string name = _entries.front().type();
    const int time = TrainingTime(name);
    // With a time of 3, the first two calls end here and the third goes on to the check for room.
    // While a unit waits, _elapsed stays at 3 and each call only tries for room again.
    if (_elapsed < time && ++_elapsed < time)
        return Step::Training;
    if (!hasRoomFor(HousingSpace(name)))
        return Step::NoRoom;
    RemoveCharacter(name, 1);
    // RemoveCharacter resets this only when the entry goes; more units of the same type would
    // otherwise start as finished.
    _elapsed = 0;
    return Step::Completed;
}

bool CTrainingBase::FinishNow(std::vector<CharacterInfo>& finished) {
    if (!CanFinishNow())
        return false;
    finished = std::exchange(_entries, {});
    _elapsed = 0;
    return true;
}

}  // namespace kro::Game::Model::Data
