/*
 * Gives tests the game's content without the game around it. The constructor points the file
 * system at the content folder and loads the atlases of the loading scene; the methods then read
 * configuration trees through the shared ResourceManager or build a model's entity from them. An
 * owner that accepts every member and handler stands in for the game's own classes. Destruction
 * fails the test if warnings were logged.
 */
#include "Tests/Content/ContentFixture.h"

#include <gmock/gmock.h>

#include "Engine/Platform/Files.h"
#include "KroFramework/Fptree/PropertyTree.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "KroGraphics/Models/Model.h"
#include "LoadingScene.h"
#include "Tests/Support/Folders.h"

namespace kro::Testing {

using Core::ResourceManager;

namespace {

// Walks the whole tree and maps each handler's name to the owner. The name is what follows the
// last '@': "a@b" gives "b". Without an '@', rfind gives npos, which + 1 wraps to 0, so the whole
// text is the name.
void nameHandlers(const FptNode& node, Core::DynamicCreationSupport* owner, Core::NamedHandlers& handlers) {
    for (const auto& [key, child] : node) {
        if (key == "handler")
            handlers[child.data().substr(child.text().rfind('@') + 1)] = owner;
        nameHandlers(child, owner, handlers);
    }
}

}  // namespace

class Content::AnyOwner : public engine::Node, public Core::DynamicCreationSupport {
public:
    // Claims every member, whatever its name or type, and keeps none of them.
    bool onAssignMember(const std::string&, engine::Object*&, int) override { return true; }
    Core::Selector onResolveSelector(const std::string&) override {
        return {this, [](engine::Object*) {}};
    }
};

Content::Content(engine::Size size) : stage(size), _owner(engine::make<AnyOwner>()) {
    _owner->setContentSize(size);
    engine::files::setContentFolder(contentFolder().string());
    ResourceManager::sharedInstance()->loadTexture(Game::LoadingScene::kAtlas);
    for (const std::string& atlas : Game::LoadingScene::atlases())
        ResourceManager::sharedInstance()->loadTexture(atlas);
}

Content::~Content() {
    // Checked before the shutdown below, so warnings that the shutdown logs are not part of it.
    expectNoWarnings();
    EffectsSystem::shutDownEffects();
    ResourceManager::destroyInstance();
}

void Content::expectNoWarnings() {
    EXPECT_THAT(_log.takeWarnings(), testing::IsEmpty());
}

// A tree that cannot be loaded gives the shared empty node, so callers need no null check. The
// reference relies on the ResourceManager keeping the tree, so it must not outlive this fixture,
// whose destructor destroys the manager.
const FptNode& Content::tree(std::string_view name) {
    const auto loaded = ResourceManager::sharedInstance()->loadConfiguration(name);
    return loaded ? *loaded : FptNode::none();
}

const FptNode& Content::definition(const std::string& model) {
    const auto loaded = ResourceManager::sharedInstance()->loadConfiguration(tree("models.json").get(model, ""),
                                                                             ResourceManager::kModelsFolder);
    return loaded ? *loaded : FptNode::none();
}

std::vector<std::string> Content::modelNames() {
    std::vector<std::string> names;
    for (const auto& [group, models] : tree("models.json")) {
        for (const auto& [key, file] : models)
            names.push_back(group + "." + key);
    }
    return names;
}

// Reads a single value and a list alike: a node without children gives its own data, even if that
// is blank, and any other gives the data of its direct children only.
std::vector<std::string> Content::values(const FptNode& node) {
    std::vector<std::string> found;
    if (node.empty())
        found.push_back(node.data());
    for (const auto& [key, child] : node)
        found.push_back(child.data());
    return found;
}

// Animation wins wherever the row has it; ExportName is read only without it.
std::vector<std::string> Content::skinsOf(const FptNode& row) {
    return values(row.child(row.get_child_optional("Animation") ? "Animation" : "ExportName"));
}

Core::NodeLoaderProperties Content::anyOwnerFor(const FptNode& layout, const std::string& componentSet) {
    Core::NamedHandlers handlers;
    nameHandlers(layout, _owner, handlers);
    return Core::ownedBy(_owner, {componentSet}, handlers);
}

std::shared_ptr<Core::Entity> Content::puppet(const std::string& model, const std::string& skin,
                                              const std::string& componentSet) {
    // Loaded here and not through definition, because the Model takes the pointer and a failed
    // load must give null. The local name hides the method, hence Content::tree.
    const auto tree = ResourceManager::sharedInstance()->loadConfiguration(Content::tree("models.json").get(model, ""),
                                                                           ResourceManager::kModelsFolder);
    if (!tree)
        return nullptr;
    auto entity = std::make_shared<Graphics::Model>(tree)->createEntityWithProperties(anyOwnerFor(*tree, componentSet));
    if (entity && !skin.empty())
        entity->changeSkin(skin);
    return entity;
}

}  // namespace kro::Testing
