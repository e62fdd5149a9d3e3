#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Nodes/Node.h"
#include "KroFramework/BehaviorTree/BehaviorTreeNode.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "KroFramework/Core/FlatNameMap.h"
#include "KroFramework/Core/MessageHandler.h"
#include "KroFramework/Core/ObjectContrainer.h"
#include "KroFramework/Core/PropertyHandler.h"

namespace kro::Graphics {
class Model;
class ModelSkin;
}  // namespace kro::Graphics

namespace kro::Core {

class Component;
class ComponentInfo;
struct ComponentProperty;

/// A game object: a node that carries components, routes messages to them, exposes their properties, shows a model and
/// runs a behaviour tree. Its children are drawn in the order they were added, whatever their z order.
///
/// Game code holds it by `std::shared_ptr` (`Entity::create`, or `Utilities::makeSharedFromCCObject`). A parent node
/// keeps it alive too, but sending a message throws `std::bad_weak_ptr` unless a shared pointer owns it.
///
/// A message goes to the components in the order they were added, then to the sub-entities. A deferred one waits as an
/// action of the entity, so `stopAllActions` drops it, and reaches each level of sub-entities one frame later again.
class Entity : public engine::Node,
               public DynamicCreationSupport,
               public std::enable_shared_from_this<Entity>,
               public ObjectContrainer,
               public MessageHandler,
               public PropertyHandler,
               public BehaviorTree::BehaviorTreeNode {
public:
    /// A bare entity; `ResourceManager::loadEntityWithModelName` makes a dressed one.
    static std::shared_ptr<Entity> create();

    Entity();

    /// How many entities are in being, on any thread.
    static std::size_t liveCount();

    /// Creates a component by its registry name. One that cannot be created or initialised is left out.
    void addComponent(std::string_view name, const FptNode& node = FptNode::none());

    /// The first component added under a registry name; null when there is none, or it is not a `T`.
    Component* componentNamed(std::string_view name) const;

    template <class T>
    T* componentNamed(std::string_view name) const {
        return dynamic_cast<T*>(componentNamed(name));
    }

    /// A write to a property that is absent or read-only is ignored.
    using PropertyHandler::setProperty;
    void setProperty(Name name, const boost::any& value) override;
    boost::any getProperty(Name name) const override;
    bool hasProperty(Name name) const override { return propertyNamed(name) != nullptr; }

    /// A sub-entity is held and gets this entity's messages; it need not be a child node. A removed one gets no more of
    /// them, but is let go, and can be added again, only after this entity's next update.
    void addSubEntity(std::shared_ptr<Entity> entity);
    void removeSubEntity(const std::shared_ptr<Entity>& entity);

    const std::shared_ptr<const Graphics::Model>& model() const { return _model; }
    void setModel(std::shared_ptr<const Graphics::Model> model) { _model = std::move(model); }

    /// Applies the model's skin of that name, or else the default one.
    void changeSkin(const std::string& name, const std::string& defaultName = {});
    const std::shared_ptr<Graphics::ModelSkin>& currentSkin() const { return _currentSkin; }

    /// `onFinished` gets the name of each animation of the chain as it ends.
    void runAnimation(const std::string& name, const std::function<void(const std::string&)>& onFinished = nullptr);

    /// The object that built this entity from a layout, for as long as that lives.
    engine::Object* owner() const { return _owner.get(); }
    void setOwner(engine::Object* owner) { _owner = owner; }

    /// Asks the layer that holds the entity to remove it.
    bool isscheduledForRemove() const { return _scheduledForRemove; }
    void setScheduledForRemove(bool scheduled) { _scheduledForRemove = scheduled; }

    /// Whether the map draws the entity.
    bool turnVisit() const { return true; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

protected:
    ~Entity() override;

    /// Tell the components that the entity has entered the scene, or is about to leave it.
    virtual void active();
    virtual void deactive();

    void dispatchMessage(const MessagePtr& message, Delivery delivery) override;

private:
    friend class ComponentInfo;

    struct SubEntity {
        std::shared_ptr<Entity> entity;
        bool removed = false;
    };

    void deliver(const MessagePtr& message, Delivery forwarding);

    void registerProperty(Name name, const ComponentProperty* property) { _properties[name] = property; }
    const ComponentProperty* propertyNamed(Name name) const {
        const auto* found = _properties.find(name);
        return found ? *found : nullptr;
    }
    void registerUpdater(ComponentInfo* record);
    void unregisterUpdater(ComponentInfo* record);
    void applyUpdaterChanges();
    void withdraw(ComponentInfo* record);

    std::shared_ptr<const Graphics::Model> _model;
    std::shared_ptr<Graphics::ModelSkin> _currentSkin;

    std::vector<std::shared_ptr<ComponentInfo>> _components;
    // Each property of the component that registered it last; null once withdrawn.
    FlatNameMap<const ComponentProperty*> _properties;

    // Changes wait for the start of the next update, so a component may make them from its own.
    std::vector<ComponentInfo*> _updaters;
    std::vector<ComponentInfo*> _updatersToAdd;
    std::vector<ComponentInfo*> _updatersToRemove;

    std::vector<SubEntity> _subEntities;
    engine::WeakRef<engine::Object> _owner;
    bool _scheduledForRemove = false;
};

}  // namespace kro::Core
