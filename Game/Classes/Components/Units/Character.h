/*
 * Declares a component whose methods are driven mostly by the messages and properties registered
 * in `onAttach`. Setup and battle code work on the same fields, and both change the look of the
 * unit through `setCharacterStatus`.
 */
#pragma once

#include "Components/Common/GameComponent.h"
#include "KroFramework/Core/DynamicCreationSupport.h"

namespace kro::Game::Components {

/// The heart of a troop: its kind, the animation of its status, its overlay and its death. How it behaves in battles
/// and replays is in `CharacterBattle.cpp`.
class Character : public GameComponent, public Core::DynamicCreationSupport {
public:
    void onActive() override;
    const char* className() const override { return "Character"; }

protected:
    void onAttach() override;
    void describe(Core::LayoutBindings& layout) override;

private:
    // The one way to change `_status`; assigning the field directly would leave the old animation
    // running.
    void setCharacterStatus(Model::CharacterStatus status);
    void writeStatus(const boost::any& value);
    engine::Point hitPosition() const;
    void onNOTIFICATION_CHARACTER_CHANGE_SIZEE(const Core::Message& message);
    void makeSureUICreate();
    void collect() const;

    // CharacterBattle.cpp
    void registerBattleHandlers();
    void onTargetSelected(const Core::Message& message);
    void onBeginAttack(const Core::Message& message);
    void onPerformAttack(const Core::Message& message);
    void onNoMoreTarget();
    void onEntityDie(const Core::Message& message);
    // Takes effect once per unit; `_killed` turns later calls away.
    void killSelf(bool withGhost);
    void onNOTIFY_BATTLE_COMMAND_SELECT_TARGET(const Core::Message& command);
    void onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK(const Core::Message& command);
    void onNOTIFY_BATTLE_COMMAND_BEGIN_MOVE(const Core::Message& command);
    void onNOTIFY_BATTLE_COMMAND_END_MOVE(const Core::Message& command);
    bool isInRange(const Core::Entity& target) const;
    void face(const WeakEntity& target) const;
    void markFirstTarget(const Core::Entity& target) const;

    // Stays `None` until `onActive` has looked up the entity name, and also afterwards for names
    // listed without a type of their own.
    Model::CharacterType _type = Model::CharacterType::None;
    Model::CharacterStatus _status = Model::CharacterStatus::Invalid;
    // Null until `makeSureUICreate` first runs.
    std::shared_ptr<Core::Entity> _overlay;
    WeakEntity _tower;
    float _hurtMuti = 1;
    int _taskId = 0;
    // Latched by the first message that no target is left, so that later ones don't force the unit
    // back to idle.
    bool _noMoreTarget = false;
    bool _killed = false;
};

}  // namespace kro::Game::Components
