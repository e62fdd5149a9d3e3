#include "Tests/Content/ContentFixture.h"

#include <boost/property_tree/ptree.hpp>
#include <gmock/gmock.h>

#include "Engine/Platform/Files.h"
#include "KroFramework/Fptree/PropertyTree.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "KroGraphics/Models/Model.h"
#include "Tests/Support/Folders.h"

namespace kro::Testing {

using boost::property_tree::ptree;
using Core::ResourceManager;

namespace {

constexpr std::array kAtlases{"loading",
                              "background.0.i565",
                              "background.1",
                              "building.0.i4444",
                              "building.1.i4444",
                              "building.2.i4444",
                              "bullet.i4444",
                              "characters.0.i4444",
                              "characters.1.i4444",
                              "characters.2.i4444",
                              "land.i4444",
                              "ui_0",
                              "ui_1",
                              "clouds",
                              "Particles.i4444"};

ptree looksOf(const FptNode& node) {
    ptree looks(node.data());
    for (const auto& [key, child] : node) {
        if (key == "class")
            looks.put("type", "entity");
        else if (key != "components" && key != "bind")
            looks.push_back({key, looksOf(child)});
    }
    return looks;
}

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
    bool onAssignMember(const std::string&, engine::Object*&, int) override { return true; }
    Core::Selector onResolveSelector(const std::string&) override {
        return {this, [](engine::Object*) {}};
    }
};

Content::Content(engine::Size size) : stage(size), _owner(engine::make<AnyOwner>()) {
    _owner->setContentSize(size);
    engine::files::setContentFolder(contentFolder().string());
    for (const char* atlas : kAtlases)
        ResourceManager::sharedInstance()->loadTexture(atlas);
}

Content::~Content() {
    expectNoWarnings();
    EffectsSystem::shutDownEffects();
    ResourceManager::destroyInstance();
}

void Content::expectNoWarnings() {
    EXPECT_THAT(_log.takeWarnings(), testing::IsEmpty());
}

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

std::vector<std::string> Content::values(const FptNode& node) {
    std::vector<std::string> found;
    if (node.empty())
        found.push_back(node.data());
    for (const auto& [key, child] : node)
        found.push_back(child.data());
    return found;
}

std::vector<std::string> Content::skinsOf(const FptNode& row) {
    return values(row.child(row.get_child_optional("Animation") ? "Animation" : "ExportName"));
}

Core::NodeLoaderProperties Content::anyOwnerFor(const FptNode& layout) {
    Core::NamedHandlers handlers;
    nameHandlers(layout, _owner, handlers);
    return Core::ownedBy(_owner, {}, handlers);
}

std::shared_ptr<Core::Entity> Content::puppet(const std::string& model, const std::string& skin) {
    // The clone lies in the trees' own store, so nothing needs to own it.
    const std::shared_ptr<const FptNode> looks(std::shared_ptr<void>(), clone(looksOf(definition(model))));
    auto entity = std::make_shared<Graphics::Model>(looks)->createEntityWithProperties(anyOwnerFor(*looks));
    if (entity && !skin.empty())
        entity->changeSkin(skin);
    return entity;
}

}  // namespace kro::Testing
