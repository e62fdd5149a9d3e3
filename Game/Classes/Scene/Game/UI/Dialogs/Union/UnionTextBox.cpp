/*
 * Swaps a nine-slice field for an edit box with the same parent, position and size, reusing the
 * field as the box's background. mayType() is handed to the box as a selector, so the name is
 * looked up at each attempt rather than once.
 */
#include "Scene/Game/UI/Dialogs/Union/UnionTextBox.h"

#include "Model/GameModel.h"
#include "Model/Net/DataLog.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/View.h"

namespace kro::Game::UI {

namespace {

constexpr int kTextBoxZOrder = 100;
constexpr engine::Color3 kPlaceholderColor{177, 177, 177};

bool mayType() {
    if (!Model::GameModel::sharedInstance()->localUser()->userName().empty())
        return true;
    openDialog(kNicknameDialog);
    return false;
}

}  // namespace

engine::Ref<CEditBoxX> unionTextBox(engine::NineSliceSprite*& field, engine::Point anchor, std::size_t maxLength) {
    engine::Node* parent = field ? field->getParent() : nullptr;
    if (!parent)
        return nullptr;
    // This reference keeps the field alive between leaving its parent and becoming the background.
    // Position and size are read before the caller's pointer is cleared.
    const engine::Ref<engine::NineSliceSprite> background = field;
    const engine::Point position = field->getPosition();
    const engine::Size size = field->getContentSize();
    field->removeFromParent();
    field = nullptr;

    auto box = CEditBoxX::create(size, background);
    // Makes the anchor count, so the position marks the anchor's point of the box.
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint(anchor);
    box->setPosition(position);
    box->setInputFlag(CEditBoxX::InputFlag::Plain);
    box->setDefaultTouchPriority(kDialogPriority - 1);
    box->setAttachIMESelector(mayType);
    box->setDetachIMESelector([] {
        Model::Data::LOG("detach");
        return true;
    });
    box->setMaxLength(maxLength);
    box->setFontColor(engine::kBlack);
    box->setPlaceholderFontColor(kPlaceholderColor);
    parent->addChild(box, kTextBoxZOrder);
    return box;
}

}  // namespace kro::Game::UI
