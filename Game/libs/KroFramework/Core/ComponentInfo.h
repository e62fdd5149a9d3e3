#pragma once

#include <memory>
#include <string>

#include "KroFramework/Core/Component.h"
#include "KroFramework/Core/FlatNameMap.h"

namespace kro::Core {

/// An entity's record of one component: the component itself and all that it has registered.
class ComponentInfo final : public ComponentContainer, public std::enable_shared_from_this<ComponentInfo> {
public:
    using Property = ComponentProperty;

    ComponentInfo(std::string_view componentName, Entity* owner) : _componentName(componentName), _owner(owner) {}

    /// Creates the component by its registry name and initialises it.
    bool createComponent(const FptNode& node);

    const std::string& componentName() const { return _componentName; }
    const NameMap<Property>& properties() const { return _properties; }

    /// Calls the component's handler for the message, if it has one.
    void handle(const MessagePtr& message) const {
        if (const auto* found = _handlers.find(message->id())) {
            // Held, as the handler may register another and so move the table.
            const std::shared_ptr<const MessageCallback> handler = *found;
            (*handler)(message);
        }
    }

    void setActive(bool active);
    void orphan() { _owner = nullptr; }

    Entity* entity() const override { return _owner; }
    Component* component() const override { return _component; }
    bool isUpdateEnabled() const override { return _updateEnabled; }
    void setUpdateEnabled(bool enabled) override;
    bool isActive() const override { return _active; }
    void registerMessageHandler(Name id, MessageCallback handler) override;
    void registerProperty(Name name, PropertyGetter getter, PropertySetter setter) override;

private:
    std::string _componentName;
    Entity* _owner;
    bool _updateEnabled = false;
    bool _active = false;
    engine::Ref<Component> _component;
    // The entity points into this table, whose entries stay where they are.
    NameMap<Property> _properties;
    FlatNameMap<std::shared_ptr<const MessageCallback>> _handlers;
};

}  // namespace kro::Core
