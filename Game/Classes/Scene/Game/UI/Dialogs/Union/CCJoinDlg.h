#pragma once

#include "Protocols/kro.pb.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/control/CEditBoxX.h"

namespace kro::Game::UI {

/// The union search: a search word, and the unions found, each leading to its page.
class CCJoinDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawTableItem();
    void OnPopup(engine::Node* sender);
    void OnBtnSearch();
    void OnBtnTab();
    void onSearchResult(const Core::Message& message);

    engine::Node* _itemsNode = nullptr;
    engine::NineSliceSprite* _fieldBackground = nullptr;
    engine::Ref<CEditBoxX> _searchBox;
    kro::ResSearchUnion _found;
    int _dialogType = 0;
};

}  // namespace kro::Game::UI
