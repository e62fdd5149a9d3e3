/*
 * Builds live nodes from a layout tree by recursion. For each layout node the object is made
 * first, then its properties are set and its children built, and only then come its hooks, its
 * binding, its components and its name. The recursion runs from `loadContent` through `loadChild`
 * back to `loadNodeFromConfigurationNode`, so a subtree is finished before the node above it is
 * told that it is loaded. `_root` is the state that the steps share: names and "root" references
 * go to it, so it is set before any child is built.
 */
#include "KroFramework/Layout/NodeLoader.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Layout/NodeKinds.h"
#include "KroFramework/Layout/NodeProperties.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/AnyCast.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroGraphics/Models/Model.h"

namespace kro::Core {

using engine::Node;
using engine::Ref;

namespace {

// A null object, one that is not a `Node` and a failed `init()` all end in the same warning and a
// null result.
Ref<Node> createNodeOfClass(std::string_view name) {
    const Ref<engine::Object> object = Utilities::dynamic_class_create(name);
    if (auto* node = dynamic_cast<Node*>(object.get()); node && node->init())
        return node;
    engine::log::warning("a layout cannot make a node of the class \"", name, "\"");
    return nullptr;
}

}  // namespace

NodeLoader::Reference::Reference(std::string_view text) {
    // The last '@' divides the text, so "a@b@root" gives the name "a@b" and the target "root".
    // Without an '@' both parts stay empty.
    if (const auto at = text.rfind('@'); at != std::string_view::npos) {
        name = text.substr(0, at);
        target = text.substr(at + 1);
    }
}

std::shared_ptr<NodeLoader> NodeLoader::create() {
    return makePooled<NodeLoader>();
}

const boost::any& NodeLoader::propertyOfKey(NodeLoaderProperty key) const {
    // Static, because a reference to it is returned and has to outlive the call.
    static const boost::any kUnset;
    const auto found = _properties.find(key);
    return found == _properties.end() ? kUnset : found->second;
}

Ref<Node> NodeLoader::loadNodeFromConfiguration(std::string_view name, Node* parent) {
    const auto layout = ResourceManager::sharedInstance()->loadConfiguration(name);
    return layout && !layout->empty() ? loadNodeFromConfigurationNode(*layout, parent) : nullptr;
}

Ref<Node> NodeLoader::loadNodeFromConfigurationNode(const FptNode& config, Node* parent) {
    if (!parent)
        parent = dynamic_cast<Node*>(owner());
    Ref<Node> node = createNode(config, parent);
    if (!node)
        return nullptr;
    // Must come before `loadContent`, since the children already look for the root. The reference
    // is weak, so during the load it is the local `node` that keeps the root alive. A button group
    // has set the root by now.
    if (!_root)
        _root = node;

    // By the time of `onNodeLoaded` the children are built, bound and named, but this node's own
    // binding, components and name are still to come.
    loadContent(*node, config, parent);
    if (auto* hooks = dynamic_cast<DynamicCreationSupport*>(node.get())) {
        for (const FptEntry& property : config.child("parameters.object"))
            hooks->onAssignCustomProperty(property);
        hooks->onNodeLoaded();
    }
    bind(*node, config, parent);
    if (auto* entity = dynamic_cast<Entity*>(node.get())) {
        // The owner is set first, so that it is already there when the components are added.
        entity->setOwner(owner());
        addComponents(*entity, config);
    }
    registerName(*node, config);
    return node;
}

void NodeLoader::loadChild(const FptEntry& child, Node* parent) {
    const Ref<Node> node = loadNodeFromConfigurationNode(child.second, parent);
    if (parent)
        parent->addChild(node);
}

engine::Object* NodeLoader::owner() const {
    return Utilities::any_cast<engine::Object*>(propertyOfKey(NODE_LOADER_PROPERTY_OWNER));
}

// Null means either an unknown word or an object that does not implement `DynamicCreationSupport`.
// `resolveHandler` then goes on to the named handlers, while `bind` gives up with a warning.
DynamicCreationSupport* NodeLoader::relative(std::string_view word, Node* parent) const {
    if (word == "owner")
        return dynamic_cast<DynamicCreationSupport*>(owner());
    if (word == "root")
        return dynamic_cast<DynamicCreationSupport*>(_root.get());
    return word == "parent" ? dynamic_cast<DynamicCreationSupport*>(parent) : nullptr;
}

Ref<Node> NodeLoader::createNode(const FptNode& config, Node* parent) {
    // A "class" wins over a "type", and "parameters.node" is then not read.
    if (const std::string_view className = config.child("class").text(); !className.empty())
        return createNodeOfClass(className);

    const std::string_view type = config.child("type").text();
    const FptNode& parameters = config.child("parameters.node");
    if (type == "entity")
        return createEntity(parameters.child("model").text());
    if (type == "buttonGroup")
        return createButtonGroup(parameters.child("buttons"), parent);
    return createPlainKind(type, parameters, parent);
}

Ref<Node> NodeLoader::createEntity(std::string_view modelName) const {
    const auto& model = ResourceManager::sharedInstance()->modelNamed(modelName);
    // The model gets this loader's properties, owner and component sets included. If there is no
    // model, or it makes no node, a bare entity takes its place, so that the layout's children and
    // components still have something to hang on.
    Ref<Node> node = model ? model->createNodeWithProperties(_properties) : nullptr;
    if (!node)
        return engine::make<Entity>();
    if (auto* entity = dynamic_cast<Entity*>(node.get()))
        entity->setModel(model);
    return node;
}

void NodeLoader::loadContent(Node& node, const FptNode& config, Node* parent) {
    // The node's own size has to be set before its children are built, because their "%" values
    // refer to it: in a node made 200 wide, a child at the fraction 0.5 is placed at 100.
    Utilities::setCommonPropertiesForObject(&node, parent, config.child("properties"));
    for (const FptEntry& child : config.child("children"))
        loadChild(child, &node);
}

void NodeLoader::bind(Node& node, const FptNode& config, Node* parent) const {
    const std::string_view text = config.child("bind").text();
    if (text.empty())
        return;
    // For "title@root" the root is asked to take the node as its member "title". An unknown target
    // and a refusal give the same warning.
    const Reference member(text);
    DynamicCreationSupport* target = relative(member.target, parent);
    engine::Object* object = &node;
    if (!target || !target->onAssignMember(member.name, object, DynamicCreationSupport::kAssign))
        engine::log::warning("nothing takes a layout's binding \"", text, "\"");
}

void NodeLoader::addComponents(Entity& entity, const FptNode& config) const {
    const auto addSet = [&, &sets = config.child("properties.components")](std::string_view set) {
        for (const auto& [key, component] : sets.child(set)) {
            // An empty entry is only a component's name, kept in its data. Otherwise the name and
            // the parameters are read from "name" and "properties".
            if (component.empty())
                entity.addComponent(component.data(), FptNode::none());
            else
                entity.addComponent(component.get("name", ""), component.child("properties"));
        }
    };

    // "common" goes first, then the caller's sets in their order, with empty names skipped: {"",
    // "battle"} adds "common" and "battle".
    addSet("common");
    for (const auto& set : Utilities::any_cast<ComponentSets>(propertyOfKey(NODE_LOADER_PROPERTY_COMPONENT_SETS))) {
        if (!set.empty())
            addSet(set);
    }
}

void NodeLoader::registerName(Node& node, const FptNode& config) const {
    const std::string_view name = config.child("name").text();
    // A named root that is a container is entered in itself too.
    if (auto* container = dynamic_cast<ObjectContrainer*>(_root.get()); container && !name.empty())
        container->addObject(name, &node);
}

}  // namespace kro::Core
