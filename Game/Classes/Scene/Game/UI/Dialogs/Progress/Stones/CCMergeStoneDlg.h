#pragma once

#include <array>
#include <memory>
#include <string>

#include "Engine/Nodes/Sprite.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Core {
class Entity;
}

namespace kro::Game::UI {

/// Three spare stones of one colour and level, laid on the plate, merge into one of the next level for gems.
class CCMergeStoneDlg : public CCDialog {
public:
    CCMergeStoneDlg() : CCDialog({.animates = true}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawDlg();
    void setGems(int gems);
    void clearMerged();
    void clear();
    int getPlateStoneCount(const std::string& colour, int level) const;
    /// The slot that took the stone, 1 to 3, or 0.
    int pushStone(const std::string& colour, int level);
    engine::MenuItem* findStoneBtn(const std::string& colour, int level) const;
    void stoneBlink(engine::Sprite* sprite);
    void playMergeAct();

    void OnClickTableViewItem(engine::MenuItem* item);
    void OnBtnPlateStone(engine::MenuItem* slot);
    void OnBtnMerge();
    void OnBtnInfo();
    void onMergeCompleted(const Core::Message& message);

    engine::Node* _itemsNode = nullptr;
    std::array<engine::MenuItem*, 3> _slots{};
    engine::MenuItem* _btnMerge = nullptr;
    engine::Node* _labelFailRate = nullptr;
    engine::Node* _labelResult = nullptr;
    engine::Sprite* _spritePlate = nullptr;

    std::string _plateColour;
    int _plateLevel = -1;
    bool _merging = false;
    std::shared_ptr<Core::Entity> _mergeEffect;
};

}  // namespace kro::Game::UI
