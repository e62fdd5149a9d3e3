#pragma once

#include <vector>

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Shows the defenders who stand on a tower and lets them fight for it. The first one attacks for real, and the others
/// only go through the motions.
class WarriorContainer : public GameComponent {
public:
    void setProperty(const std::string& key, const FptNode& node) override;

protected:
    void onAttach() override;

private:
    void onNOTIFICATION_BUILDING_STATUS_CHANGED(const Core::Message& message);
    void onNOTIFICATION_ATTACKER_TARGET_SELECTED(const Core::Message& message);
    void onNOTIFICATION_ATTACKER_NO_MORE_TARGET();
    void onNOTIFICATION_ENTITY_COMMAND_BEGIN_ATTACK(const Core::Message& message);
    void onNOTIFICATION_ENTITY_COMMAND_END_ATTACK(const Core::Message& message);
    void onNOTIFY_BATTLE_COMMAND_END(const Core::MessagePtr& message);

    void showWarriors(engine::Node& platform);
    void hideWarriors();
    void addWarrior(engine::Node& platform, const std::string& skin, engine::Point place);
    void letOthersPretend(const std::shared_ptr<Core::Entity>& target) const;
    bool isForFirstWarrior(const Core::Message& command) const;

    std::vector<std::shared_ptr<Core::Entity>> _warriors;

    // A layout for each number of defenders, in fractions of the tower's picture.
    std::vector<std::vector<engine::Point>> _positions;
};

}  // namespace kro::Game::Components
