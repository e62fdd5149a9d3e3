#pragma once

#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/Sprite.h"
#include "Protocols/kro.pb.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The header that the union page shows.
struct INFO_UP {
    std::string name;
    int trophies = 0;
    int maxMembers = 0;
    int members = 0;
    int joinType = 0;
    std::string description;
    int flag = 0;
};

/// A union's page: its header and members. From it a player joins the union or declares war on it, leaves or edits
/// his own, and visits or removes a member.
class CCAllianceDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void fillInfo(INFO_UP info);
    void pruneButtons();
    void drawTableView();
    void drawTableItem();
    void OnPopup(engine::Node* sender);

    void OnBtnTab();
    void OnBtnBack();
    void OnBtnModify();
    void OnBtnJoin();
    void OnBtnAttack();
    void OnBtnExit();

    void onMembers(const Core::Message& message);
    void onJoinResult(const Core::Message& message);
    void onAttackResult(const Core::Message& message);

    engine::Node* _itemsNode = nullptr;
    engine::Node* _unionName = nullptr;
    engine::Node* _cupNum = nullptr;
    engine::Node* _unionMember = nullptr;
    engine::Node* _unionType = nullptr;
    engine::Node* _unionDescript = nullptr;
    engine::Sprite* _unionIcon = nullptr;
    engine::MenuItem* _btnModify = nullptr;
    engine::MenuItem* _btnJoin = nullptr;
    engine::MenuItem* _btnBack = nullptr;
    engine::MenuItem* _btnAttack = nullptr;
    int _dialogType = 0;
    kro::UnionInfo _shown;
    kro::ResUnionMembers _members;
    bool _fromRanking = false;
};

}  // namespace kro::Game::UI
