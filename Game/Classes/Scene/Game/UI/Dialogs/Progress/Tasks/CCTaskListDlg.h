#pragma once

#include "Model/Progress/CDataTaskManager.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The quests and the accepted errands, with their rewards. Its tab swaps it for the achievements.
class CCTaskListDlg : public CCDialog {
public:
    CCTaskListDlg() : CCDialog({.animates = true}) {}

    /// The rows that the list shows: the quests, in whatever status, and the accepted errands.
    static int numTaskUnfinished();

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawTaskItem();
    void drawTaskInfo(const Model::Data::CDataTask& task, engine::Node* row);
    void OnTabClick(engine::Object* sender);

    engine::Node* _itemsNode = nullptr;
    engine::Node* _numTask = nullptr;
    engine::Node* _numAchivement = nullptr;
};

}  // namespace kro::Game::UI
