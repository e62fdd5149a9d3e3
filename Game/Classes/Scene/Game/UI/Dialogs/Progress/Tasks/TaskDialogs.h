#pragma once

#include <array>

#include "Model/Progress/CDataTaskManager.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

/// The pop-ups of single tasks: a finished quest, the daily login calendar and a villager's errand.
namespace kro::Game::UI {

/// Congratulates on a finished quest, and claims it however it closes.
class CCTaskCompletedDlg : public CCDialog {
public:
    CCTaskCompletedDlg() : CCDialog({.touchPriority = kGuidePriority, .animates = true}) {}

    void onEnter() override;
    using CCDialog::closeDialog;
    void closeDialog(engine::Object* sender) override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    /// Null when the model lists no such quest.
    const Model::Data::CDataTask* task() const;
    void drawDlg();

    engine::Node* _labelHint = nullptr;
    engine::Node* _nodeExp = nullptr;
    engine::Node* _nodeGems = nullptr;
    engine::Node* _nodeGolds = nullptr;
    engine::Node* _nodeElixer = nullptr;
    int _taskId = -1;
};

/// Seven days of login rewards, today's marked, and its claim.
class CCDailyLoginDlg : public CCDialog {
public:
    CCDailyLoginDlg() : CCDialog({.animates = true}) {}

    void onEnter() override;
    void onExit() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    const Model::Data::CDataTask* task() const;
    void drawItem();
    void darwDay(engine::Node* day, int dayIndex, bool isLast);
    void OnBtnClaim();

    /// While a calendar is on screen.
    static inline bool s_showing = false;

    std::array<engine::Node*, 7> _days{};
    engine::Node* _labelHint = nullptr;
    engine::Node* _labelTitle = nullptr;
    int _taskId = -1;
};

/// A villager's errand: offered, it can be started; completed, its reward claimed.
class CCNpcTaskDlg : public CCDialog {
public:
    CCNpcTaskDlg() : CCDialog({.animates = true}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    const Model::Data::CDataTask* task() const;
    void drawDlg();
    void OnBtnStart();
    void OnBtnClaim();

    engine::MenuItem* _btnStart = nullptr;
    engine::MenuItem* _btnClaim = nullptr;
    engine::Node* _labelTitleStart = nullptr;
    engine::Node* _labelTitleClaim = nullptr;
    engine::Node* _labelName = nullptr;
    engine::Node* _labelNote = nullptr;
    engine::Node* _nodeExp = nullptr;
    engine::Node* _nodeGems = nullptr;
    engine::Node* _nodeGolds = nullptr;
    engine::Node* _nodeElixer = nullptr;
    int _taskId = -1;
};

}  // namespace kro::Game::UI
