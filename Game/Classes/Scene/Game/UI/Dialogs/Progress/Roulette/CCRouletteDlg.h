#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Around/Web/WebReplies.h"
#include "Engine/Nodes/Sprite.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The turntable of ten prizes, spun for gems. The web server draws each prize and books it; the dialog turns the plate
/// to it and gives it to the local village, together with the bonus of a third star.
class CCRouletteDlg : public CCDialog {
public:
    using Reward = Around::Web::tagTurnTableReward;

    void onEnter() override;
    void onExit() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void askForPlate();
    void OnRewards(const Around::Web::RewardsReply& reply);
    void OnRoll(const Around::Web::RollReply& reply);
    void OnBatchRoll(const Around::Web::RollReply& reply);
    void OnBtnCommit();
    void OnBtnBatchCommit();
    void spin(bool batch);
    /// False, after telling the player, when the spin failed; a failure of another kind than too few gems closes.
    bool acceptRoll(const Around::Web::RollReply& reply);

    void drawPlate(const std::vector<Reward>& plate);
    void drawGrandPrize(const Reward& prize);
    void setButton(engine::MenuItem* item, int cost, bool isBatch);
    void resetStarsAfterThird();
    /// A spin that the server has granted: its price leaves the local gems, and the last prize leaves the plate.
    void payAndClearPlate(int cost);
    void OnRollEnd(const Reward& reward);
    /// Gives the prize of the last spin and its bonus, unless they have been given.
    void grantPending();
    void setOwn(const Reward& reward);
    void Act_Reward(const Reward& reward);
    int getNextCost() const;
    int getNextBatchCost() const;

    engine::Sprite* _spritePlate = nullptr;
    std::array<engine::Node*, 10> _markers{};
    std::array<engine::Node*, 10> _captions{};
    engine::MenuItem* _btnCommit = nullptr;
    engine::MenuItem* _btnBatchCommit = nullptr;
    std::array<engine::Sprite*, 3> _stars{};
    std::array<engine::Sprite*, 6> _own{};
    std::array<engine::Node*, 6> _ownCaptions{};
    engine::Node* _bigRewardBg = nullptr;
    engine::Node* _brName = nullptr;

    float _targetAngle = 0;
    std::vector<engine::Ref<engine::Sprite>> _plateIcons;
    bool _busy = false;
    bool _starPending = false;
    /// The won prize, from the server's answer until it is given.
    std::optional<Reward> _pendingPrize;
    std::optional<Reward> _pendingBonus;
};

}  // namespace kro::Game::UI
