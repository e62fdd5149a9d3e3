#pragma once

#include <memory>
#include <string_view>

#include "Engine/Nodes/Node.h"
#include "KroFramework/Fptree/FptNode.h"
#include "KroFramework/Layout/NodeLoaderProperty.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

namespace kro::Core {

class Entity;
struct Selector;

/// Builds a tree of nodes from a layout. A loader serves one layout, since the first node it builds is the root:
///
///     addChild(NodeLoader(ownedBy(this)).loadNodeFromConfiguration("ui/dialog/row.json", this));
///
/// A layout node has these keys:
///
///     "class"       a name of the class registry, or else
///     "type"        "node", "layer", "batchNode", "sprite", "entity", "buttonGroup", "textLabel", "strokeLabel",
///                   "bmpLabel" or "scale9"
///     "parameters"  "node": what the type is made from; "object": given to `onAssignCustomProperty`
///     "properties"  see `setCommonPropertiesForObject`; for an entity also its sets of "components"
///     "children"    more layout nodes
///     "name"        its name in the root, if that is an `ObjectContrainer`
///     "bind"        "MEMBER@owner", "MEMBER@root" or "MEMBER@parent": given to that object's `onAssignMember`
///
/// A node or a button that cannot be built is left out, with a warning, and the rest is still built.
class NodeLoader {
public:
    explicit NodeLoader(NodeLoaderProperties properties = {}) : _properties(std::move(properties)) {}

    /// A loader in pooled memory.
    static std::shared_ptr<NodeLoader> create();

    void setProperty(NodeLoaderProperty key, const boost::any& value) { _properties[key] = value; }
    /// Empty when it is not set.
    const boost::any& propertyOfKey(NodeLoaderProperty key) const;

    /// `parent` is where the caller will add the node; null stands for the owner. The result is null on failure.
    engine::Ref<engine::Node> loadNodeFromConfiguration(std::string_view name, engine::Node* parent = nullptr);
    engine::Ref<engine::Node> loadNodeFromConfigurationNode(const FptNode& config, engine::Node* parent = nullptr);

    /// Builds a node and adds it to the parent.
    void loadChild(const FptEntry& child, engine::Node* parent);

private:
    /// "NAME@TARGET", as bindings and handlers are written.
    struct Reference {
        explicit Reference(std::string_view text);

        std::string name;
        std::string target;
    };

    engine::Object* owner() const;
    DynamicCreationSupport* relative(std::string_view word, engine::Node* parent) const;

    engine::Ref<engine::Node> createNode(const FptNode& config, engine::Node* parent);
    engine::Ref<engine::Node> createEntity(std::string_view modelName) const;
    void loadContent(engine::Node& node, const FptNode& config, engine::Node* parent);
    void bind(engine::Node& node, const FptNode& config, engine::Node* parent) const;
    void addComponents(Entity& entity, const FptNode& config) const;
    void registerName(engine::Node& node, const FptNode& config) const;

    engine::Ref<engine::Node> createButtonGroup(const FptNode& buttons, engine::Node* parent);
    engine::Ref<engine::MenuItem> createButton(const FptNode& config, engine::Menu& menu, engine::Node* parent);
    engine::Ref<engine::Node> createButtonImage(const FptNode& status, std::string_view state, engine::Menu& menu);
    Selector resolveHandler(std::string_view text, engine::Node* parent) const;

    NodeLoaderProperties _properties;
    engine::WeakRef<engine::Node> _root;
};

}  // namespace kro::Core
