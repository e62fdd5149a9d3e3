#pragma once

#include <map>
#include <memory>
#include <string>

#include "KroFramework/Core/Entity.h"
#include "Model/Config/ObjectConfigElement.h"
#include "Scene/Game/UI/Dialogs/Army/ArmyTools.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// What the barrack and the spell forge have in common: a list of units to train, a queue of at most five kinds with
/// the progress of the first, a finish-now button, and the steps to the neighbouring barracks and spell forges.
class CCTrainingDlg : public CCDialog {
public:
    struct Unit {
        const char* name;
        Model::CharacterType type;
        const char* trainButton;
        const char* queueButton;
    };

    void onEnter() override;

protected:
    /// The units in the order of the table's names.
    explicit CCTrainingDlg(std::span<const Unit> units);

    void describe(Core::LayoutBindings& layout) override;

    /// The room that a unit takes, how long one is made, the building level that unlocks it (from 1) and its cost.
    virtual int housingSpace(const std::string& name) const = 0;
    virtual int trainingTime(const std::string& name) const = 0;
    virtual int unlockLevel(const std::string& name) const = 0;
    virtual const Model::ObjectConfigElement* unitConfig(const std::string& name) const = 0;
    /// The text id of a locked unit's label, with "<number>" for the level.
    virtual const char* lockTextId() const = 0;
    /// Where the first queue button stands; the others follow leftwards.
    virtual engine::Point queueOrigin() const = 0;
    /// The room left for more units.
    virtual int freeRoom() const = 0;

    virtual void drawTitle() = 0;
    virtual void drawCharTable() = 0;
    /// After the queue has been drawn, before the room and the costs.
    virtual void drawQueueExtras() {}
    virtual void onTrainingCompleted(const Core::Message& message) = 0;

    void drawCharBtn(int level);
    void drawTrainingArea();
    void UpdateTrainingInfo(const std::string& name, int remain);
    void UpdateTrainingInfo(engine::MenuItem* queueButton, int remain);
    void calcHousingSpace();
    void UpdateTrainingRes();
    void drawResValue(const std::string& name);
    /// The cost of one unit, and whether the elixir covers it.
    bool CheckTrainingRes(const std::string& name, int& cost) const;
    void UpdateFinishNowGem(int seconds);
    void showFinishNow(bool shown);

    /// Queues one unit, buying missing elixir first if need be.
    void trainOne(engine::MenuItem* sender);
    bool changeQueue(const std::string& name, int count);
    void OnBtnFinishNow(engine::MenuItem* sender);
    void OnBtnGoLeft();
    void OnBtnGoRight();

    /// The entry whose list or queue button this is; null when none.
    const std::pair<const std::string, BARRACKBTN>* unitOfButton(const engine::Object* button) const;

    std::shared_ptr<Core::Entity> _entity;
    int _buildingId = -1;
    int _capacity = 0;
    std::map<std::string, BARRACKBTN> _buttons;
    engine::MenuItem* _firstQueueButton = nullptr;
    bool _gemsDialogPending = false;

    engine::Node* _itemsNode = nullptr;
    engine::Node* _labelUnit = nullptr;
    engine::Node* _trainingArea = nullptr;
    engine::Node* _totalChar = nullptr;
    engine::Node* _totalTime = nullptr;
    engine::Node* _finishNow1 = nullptr;
    engine::Node* _finishNow2 = nullptr;
    engine::MenuItem* _finishNowButton = nullptr;
    engine::Node* _hintFull = nullptr;
    engine::Node* _hintNotFull = nullptr;

private:
    void onTraining(const Core::Message& message);

    std::span<const Unit> _units;
};

}  // namespace kro::Game::UI
