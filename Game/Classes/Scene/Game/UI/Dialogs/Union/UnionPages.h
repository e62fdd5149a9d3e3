#pragma once

#include <string>

#include "Engine/Nodes/Node.h"
#include "Model/DataManager/Records.h"

/// What the union pages share.
namespace kro::Game::UI::UnionPages {

const Model::Data::DataUnion& ownUnion();
bool isVisiting();
/// The search page of a player without a union, or of one with a union.
const char* searchPage();
/// Removes a bound node from its parent and forgets it.
template <class T>
void removeNode(T*& node) {
    if (node)
        node->removeFromParent();
    node = nullptr;
}
/// Shows a badge's frame on a sprite; a badge without a frame leaves it as it is.
void showBadge(engine::Node* sprite, int flag);

}  // namespace kro::Game::UI::UnionPages
