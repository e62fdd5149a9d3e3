#pragma once

#include <functional>

#include "KroFramework/Core/Message.h"

namespace kro::Core {

class Component;
class Entity;

using PropertyGetter = std::function<boost::any()>;
using PropertySetter = std::function<void(const boost::any&)>;

/// How a component's property is read and written.
struct ComponentProperty {
    PropertyGetter getter;
    PropertySetter setter;
};

/// What a component sees of its entity. `Component` wraps each of these in a shorter, typed form.
class ComponentContainer {
public:
    virtual ~ComponentContainer() = default;

    /// Null once the entity is gone.
    virtual Entity* entity() const = 0;
    virtual Component* component() const = 0;

    /// Whether the component's `update` runs every frame. Of several calls within a frame, the last wins.
    virtual bool isUpdateEnabled() const = 0;
    virtual void setUpdateEnabled(bool enabled) = 0;

    /// Whether the entity is in the scene.
    virtual bool isActive() const = 0;

    /// The first handler that this component registers for an id stays.
    virtual void registerMessageHandler(Name id, MessageCallback handler) = 0;

    /// A property belongs to the component that registers its name last. Without a setter it is read-only.
    virtual void registerProperty(Name name, PropertyGetter getter, PropertySetter setter = nullptr) = 0;
};

}  // namespace kro::Core
