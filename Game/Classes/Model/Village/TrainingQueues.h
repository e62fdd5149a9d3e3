#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Model/Config/CDataConfig.h"

namespace kro::Game::Model::Data {

/// The units that wait in a barrack or a spell forge, one entry for each type. The first unit of the first entry is in
/// training. The building drives the queue and raises its events.
class CTrainingBase : public CDataConfig {
public:
    struct Progress {
        std::string name;
        /// The seconds left for the unit in training, and for the whole queue.
        int remain = 0;
        int total = 0;
    };

    enum class Step { Training, Completed, NoRoom };

    virtual ~CTrainingBase() = default;

    virtual int TrainingTime(const std::string& name) const = 0;
    virtual int HousingSpace(const std::string& name) const = 0;

    const std::vector<CharacterInfo>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    int countOf(const std::string& name) const;

    /// The housing space of everything queued.
    int UnitTraining() const;

    /// Nothing when the queue is empty.
    std::optional<Progress> TrainingData() const;

    /// The unit joins the entry of its type wherever that stands, and takes that entry's level.
    void AddCharacter(const std::string& name, int level, int unitId);

    /// False when none of that type is queued.
    bool RemoveCharacter(const std::string& name, int count);
    void UpdateCharacterLevel(const std::string& name, int level);

    /// Tells at what local time the unit in training began, and so how far it has come.
    void SetStartTrainingTime(int time);

    /// One second of training. A finished unit without room waits at the head.
    Step OnSeconds_Training();

    bool CanFinishNow() const { return hasRoomFor(UnitTraining()); }

    /// Hands over everything queued; false, with nothing changed, when there is no room for it all.
    bool FinishNow(std::vector<CharacterInfo>& finished);

protected:
    virtual bool hasRoomFor(int space) const = 0;

private:
    std::vector<CharacterInfo> _entries;
    int _elapsed = 0;
};

class CTrainingCharacters : public CTrainingBase {
public:
    /// Gives the free space of the village's army camps.
    using CampRoom = std::function<int()>;

    explicit CTrainingCharacters(CampRoom campRoom) : _campRoom(std::move(campRoom)) {}

    int TrainingTime(const std::string& name) const override { return Character_TrainingTime(name); }
    int HousingSpace(const std::string& name) const override { return Character_HousingSpace(name); }

private:
    bool hasRoomFor(int space) const override { return space <= _campRoom(); }

    CampRoom _campRoom;
};

class CTrainingSpells : public CTrainingBase {
public:
    int TrainingTime(const std::string& name) const override { return Spells_TrainingTime(name); }
    int HousingSpace(const std::string& name) const override { return Spells_HousingSpace(name); }

private:
    // A spell's room is checked when it is ordered.
    bool hasRoomFor(int) const override { return true; }
};

}  // namespace kro::Game::Model::Data
