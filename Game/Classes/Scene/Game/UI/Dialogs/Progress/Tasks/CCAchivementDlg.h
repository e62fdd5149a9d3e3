#pragma once

#include "Model/Progress/Achievement.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace engine {
class BitmapLabel;
}

namespace kro::Game::UI {

/// The achievements with their stars, progress and rewards; a reached level is claimed here. Its tab swaps it for the
/// task list.
class CCAchivementDlg : public CCDialog {
public:
    CCAchivementDlg() : CCDialog({.animates = true}) {}

    /// The achievements that have a level to claim.
    static int numAchivementOwned();
    /// One more than the highest claimed level, so 3 when all are claimed.
    static int getCurAchivementIdx(const Model::Data::Achievement& achievement);
    static bool IsRewarded(const Model::Data::Achievement& achievement);

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawTotalAchivement();
    void drawTableItem();
    void drawTableItem_Stars(engine::Node* background, int reachedStars);
    void drawTableItem_Title(engine::Node* background, const Model::Data::Achievement& achievement);
    void drawTableItem_Progress(engine::Node* background, const Model::Data::Achievement& achievement);
    void OnReward(engine::Object* sender);
    void OnTabClick(engine::Object* sender);

    engine::Node* _itemsNode = nullptr;
    engine::BitmapLabel* _totalAchivement = nullptr;
    engine::Node* _numTask = nullptr;
    engine::Node* _numAchivement = nullptr;
};

}  // namespace kro::Game::UI
