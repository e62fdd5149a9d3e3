/*
 * Swaps a layout's field background for a text box that takes over the same sprite, size and
 * position.
 */
#include "Scene/Game/UI/Dialogs/Chat/TextEntry.h"

namespace kro::Game::UI {

engine::Ref<CEditBoxX> editBoxInPlaceOf(engine::NineSliceSprite& field, engine::Node& parent, int zOrder) {
    const engine::Size size = field.getContentSize();
    const engine::Point at = field.getPosition();
    // Holds the sprite while it has no parent, so that removing it does not free it.
    const engine::Ref<engine::NineSliceSprite> background = &field;
    field.removeFromParent();
    engine::Ref<CEditBoxX> box = CEditBoxX::create(size, background);
    if (!box)
        return nullptr;
    box->setAnchorPoint({0, 0.5f});
    box->setPosition(at);
    parent.addChild(box, zOrder);
    return box;
}

}  // namespace kro::Game::UI
