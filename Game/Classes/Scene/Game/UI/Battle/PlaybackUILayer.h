/*
 * Holds what the handlers of the replay screen share: the nodes bound in describe, the clock, the
 * stars won so far and the flag for leaving. The handlers are private because they are reached
 * through the registrations in onEnter and the button bound in describe.
 */
#pragma once

#include "Engine/Nodes/MenuItem.h"
#include "Model/Config/ModelTypes.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/View.h"

namespace kro::Game::UI {

/// The screen over a recorded battle: both players, the defender's resources, the stars as the replay wins them, and
/// the replay's length counted down to the result.
class PlaybackUILayer : public View {
public:
    void onEnter() override;
    const char* className() const override { return "PlaybackUILayer"; }

    // Starts one above the whole seconds of the replay's length, as OnStartBattle rounds up.
    int countdown() const { return _clock.seconds; }

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawInit();
    void DrawUserRes(bool isDefense, Model::ResourceType type, int amount);
    void onResourceChanged(const Core::Message& message);
    void OnStartBattle();
    void OnTimeOver();
    void OnEndBattle();
    void OnStar(const Core::Message& message);
    void OnDamage(const Core::Message& message);
    void onBack();
    void OnBackHome();

    engine::Node* _background = nullptr;
    engine::MenuItem* _backButton = nullptr;
    engine::Node* _timeLabel = nullptr;
    engine::Node* _timeTitle = nullptr;
    engine::Node* _starFrame = nullptr;
    engine::Node* _defenderGold = nullptr;
    engine::Node* _defenderElixir = nullptr;
    engine::Node* _defenderName = nullptr;
    engine::Node* _attackerGold = nullptr;
    engine::Node* _attackerElixir = nullptr;
    engine::Node* _attackerName = nullptr;
    StarRow _stars;
    engine::Node* _destructionLabel = nullptr;
    engine::Node* _defenderLevel = nullptr;
    BattleClock _clock{*this};
    // Set back to 0 when the battle starts, then handed to takeStars with each star message.
    int _starsWon = 0;
    // Set by OnBackHome and never cleared, so once the player has left, this layer opens no
    // result.
    bool _leaving = false;
};

}  // namespace kro::Game::UI
