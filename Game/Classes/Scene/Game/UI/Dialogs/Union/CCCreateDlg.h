#pragma once

#include <array>

#include "Engine/Nodes/MenuItem.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Dialogs/Rank/RankRows.h"
#include "Scene/Game/UI/control/CEditBoxX.h"

namespace kro::Game::UI {

/// Founds a union for gold, with a name, a description, a badge and a join type; or, for a union's leader, changes
/// its description and join type. It may carry a player league below.
class CCCreateDlg : public CCDialog {
public:
    static constexpr int kPrice = 200000;
    static constexpr int kBadges = 10;

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void showOwnUnion();
    /// 1 when the label asks for approval, else 0.
    int joinType() const;
    void OnBtnCreate();
    void onBtnModify();
    void OnBtnSwitch();
    void OnBtnBadges(engine::Object* sender);
    void OnBtnBack();
    void OnBtnTab();
    void onCreateResult(const Core::Message& message);
    void drawLeague();

    engine::Node* _itemsNode = nullptr;
    engine::NineSliceSprite* _nameField = nullptr;
    engine::NineSliceSprite* _descriptionField = nullptr;
    engine::Ref<CEditBoxX> _nameBox;
    engine::Ref<CEditBoxX> _descriptionBox;
    engine::Node* _joinLimit = nullptr;
    engine::MenuItem* _btnModify = nullptr;
    std::array<engine::MenuItem*, kBadges> _badgeButtons{};
    engine::Node* _selectedBk = nullptr;
    int _dialogType = 0;
    int _selectedBadge = 0;
    bool _modifying = false;
    RankRows::PlayerList _players;
};

/// The text of "TID_ADDED_0925_19" with the code in place of its number, cut to at most 63 bytes of whole characters.
std::string createFailureText(int code);
/// The longest start of a UTF-8 text that ends on a whole character and has at most that many bytes.
std::string cutToWholeCharacters(std::string text, std::size_t bytes);

}  // namespace kro::Game::UI
