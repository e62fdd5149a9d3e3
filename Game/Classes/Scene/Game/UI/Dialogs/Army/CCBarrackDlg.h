/*
 * Adapts CCTrainingDlg to a barrack: the protected overrides supply its numbers, texts and
 * drawing, and the touch overrides add the hold. _heldButton, _heldKind and _repeatCount describe
 * one hold together; ccTouchBegan starts it, AutoTouchBtn advances it and StopAutoTouchBtn resets
 * all three.
 */
#pragma once

#include "Scene/Game/UI/Dialogs/Army/CCTrainingDlg.h"

namespace kro::Game::UI {

/// Trains the troops of one barrack. Holding a troop button, or a queue button, trains or removes troops over and over,
/// faster the longer it is held.
class CCBarrackDlg : public CCTrainingDlg {
public:
    CCBarrackDlg();

    const char* className() const override { return "CCBarrackDlg"; }
    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;

protected:
    void describe(Core::LayoutBindings& layout) override;

    int housingSpace(const std::string& name) const override;
    int trainingTime(const std::string& name) const override;
    int unlockLevel(const std::string& name) const override;
    const Model::ObjectConfigElement* unitConfig(const std::string& name) const override;
    const char* lockTextId() const override { return "TID_REQUIRED_BARRACK_LEVEL"; }
    engine::Point queueOrigin() const override { return {780, 700}; }
    int freeRoom() const override;
    void drawTitle() override;
    void drawCharTable() override;
    void drawQueueExtras() override;
    void onTrainingCompleted(const Core::Message& message) override;

private:
    // Tells which action a hold repeats and which scale it restores; Nothing goes with a null
    // _heldButton.
    enum class Held { Nothing, Troop, Queue };

    void OnBtnTraining(engine::MenuItem* sender);
    void OnBtnTraining_in(engine::MenuItem* sender);
    void OnBtnCancelTraining(engine::MenuItem* sender);
    void OnBtnCancelTraining_in(engine::MenuItem* sender);
    void OnBtnInfo(engine::Node* sender);
    void onHousingFull(const Core::Message& message);

    /// A button's rectangle on the screen.
    static bool isUnder(const engine::MenuItem* button, engine::Point world);
    void AutoTouchBtn();
    void StopAutoTouchBtn();

    // Set by the layout. If true, the troop list takes touches itself, which keeps them from the
    // hold.
    bool _moveable = false;
    // A plain pointer that owns nothing, so AutoTouchBtn takes its own reference before it acts.
    engine::MenuItem* _heldButton = nullptr;
    Held _heldKind = Held::Nothing;
    // Ticks of the current hold, not troops: a late tick acts up to three times.
    int _repeatCount = 0;
    float _troopButtonScale = 1;
    float _queueButtonScale = 1;
};

}  // namespace kro::Game::UI
