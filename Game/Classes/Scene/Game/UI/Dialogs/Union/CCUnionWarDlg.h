/*
 * Declares a dialog that keeps plain pointers to its nodes and reacts to the game through three
 * handlers, each taking a Core::Message. The pointers start null, so code that runs before they
 * are set must cope with null.
 */
#pragma once

#include "Engine/Nodes/MenuItem.h"
#include "Model/DataManager/Records.h"
#include "Protocols/kro.pb.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The running union war: both unions, the time left, and the enemy's members, who may be attacked.
class CCUnionWarDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void setDlgHeadInfo(const Model::Data::ENEMY_INFO& enemy);
    void changeUnionInfo(int ownFlag, const std::string& ownName, int enemyFlag, const std::string& enemyName);
    void checkRefresh(int seconds);
    void targetBattle(int battleId, const std::string& userId);
    void drawTableItem();
    void OnPopup(engine::Node* sender);
    void OnBtnRefresh();

    void onWarClock(const Core::Message& message);
    void onWarState(const Core::Message& message);
    void onEnemyStates(const Core::Message& message);

    // These pointers hold no reference to their nodes, so they don't keep a node alive once its
    // parent lets it go.
    engine::Node* _myUnionIcon = nullptr;
    engine::Node* _myUnionName = nullptr;
    engine::Node* _otherUnionIcon = nullptr;
    engine::Node* _otherUnionName = nullptr;
    engine::Node* _remainTime = nullptr;
    engine::Node* _itemsNode = nullptr;
    engine::Node* _unionMember = nullptr;
    engine::Node* _refreshTime = nullptr;
    engine::MenuItem* _btnRefresh = nullptr;
    // A message held by value: until it is filled it is the empty default, not null.
    kro::ResUnionMemberStatus _states;
};

}  // namespace kro::Game::UI
