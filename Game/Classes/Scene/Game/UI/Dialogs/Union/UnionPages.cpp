/*
 * Free functions that look up the player's union and the scene mode in the shared singletons at
 * each call, so they keep no state of their own.
 */
#include "Scene/Game/UI/Dialogs/Union/UnionPages.h"

#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Rank/RankRows.h"

namespace kro::Game::UI::UnionPages {

const Model::Data::DataUnion& ownUnion() {
    return Model::Data::CDataManager::s_inst->unionData();
}

bool isVisiting() {
    return Model::GameModel::sharedInstance()->sceneMode() == Model::SceneMode::Visit;
}

const char* searchPage() {
    return ownUnion().id.empty() ? kJoinDialog : kMyJoinDialog;
}

void showBadge(engine::Node* sprite, int flag) {
    // The cast gives null for a null node as well as for one that isn't a sprite, so both are
    // ignored.
    auto* badge = dynamic_cast<engine::Sprite*>(sprite);
    const std::string name = RankRows::badgeFrame(flag);
    if (!badge || name.empty())
        return;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().find(name))
        badge->setDisplayFrame(frame);
}

}  // namespace kro::Game::UI::UnionPages
