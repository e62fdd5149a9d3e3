#pragma once

#include <array>

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro {
class ResGemMileageConfig;
}

namespace kro::Game::UI {

/// Gem mileage: how far the gems spent have come towards the next of ten levels, and that level's awards or the claim
/// of a level that is ready.
class CCExpBoxDlg : public CCDialog {
public:
    CCExpBoxDlg() : CCDialog({.touchPriority = kGuidePriority, .animates = true}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void makeTag(engine::Node* mark, int level, const kro::ResGemMileageConfig& table);
    void drawBar();
    void OnBtnClaim(engine::Object* sender);

    engine::Node* _expBoxDesc = nullptr;
    engine::Node* _nextAward = nullptr;
    engine::NineSliceSprite* _expBoxBar = nullptr;
    std::array<engine::Node*, 10> _levelMarks{};
    engine::MenuItem* _btnClaim = nullptr;
    engine::Node* _unused = nullptr;
};

}  // namespace kro::Game::UI
