#pragma once

#include <memory>
#include <string>

#include "Engine/Base/Object.h"
#include "KroFramework/Core/ComponentContainer.h"
#include "KroFramework/Core/MessageHandler.h"
#include "KroFramework/Fptree/FptNode.h"
#include "KroFramework/Utilities/ClassRegistry.h"

namespace kro::Core {

/// One behaviour of an entity. Components never call each other: they exchange messages and read properties through
/// their entity. A typical one:
///
///     const Utilities::Creatable<Attackable> kCreatable{"attackable"};
///
///     void Attackable::onAttach() {
///         registerMessageHandler(NOTIFICATION_BEING_ATTACKED, &Attackable::onBeingAttacked);
///         registerProperty(ENTITY_PROPERTY_IS_ALIVE, &Attackable::isAlive);
///         registerWritableProperty(ENTITY_PROPERTY_LIFE, &Attackable::_life);
///     }
///
///     void Attackable::onBeingAttacked(const Message& message) {
///         _life -= message.get(PARAMETER_DAMAGE);
///         sendMessage(NOTIFICATION_LIFE_CHANGED, {{PARAMETER_LIFE, _life}});
///     }
class Component : public engine::Object {
public:
    /// Takes the container, passes each child of the configuration to `setProperty`, then calls `onAttach`. An entity
    /// keeps the component only when this is true. No shared pointer owns the entity yet, so nothing can be sent.
    virtual bool initWithContainer(const std::shared_ptr<ComponentContainer>& container, const FptNode& node);

    /// Applies one child of the configuration.
    virtual void setProperty(const std::string& /*key*/, const FptNode& /*node*/) {}

    /// The entity has entered the scene, or is about to leave it.
    virtual void onActive() {}
    virtual void onDeactive() {}

    /// Called every frame while updates are enabled.
    virtual void update(float /*dt*/) {}

    /// The name of the concrete class, such as "Attackable".
    virtual const char* className() const;

    /// Null once the entity is gone.
    std::shared_ptr<ComponentContainer> container() const { return _container.lock(); }
    Entity* entity() const;

protected:
    /// Where a component registers its handlers and properties.
    virtual void onAttach() {}

    // What follows goes to the container or the entity, and does nothing once they are gone.

    void setUpdateEnabled(bool enabled);
    bool isUpdateEnabled() const;
    bool isActive() const;

    void sendMessage(Name id, Delivery delivery = Delivery::Immediate) const;
    void sendMessage(Name id, Parameters parameters, Delivery delivery = Delivery::Immediate) const;

    /// A property of the entity, whichever component owns it, or `T{}`.
    template <class T>
    T entityProperty(Name name) const {
        return Utilities::any_cast<T>(readEntityProperty(name), name);
    }

    template <class T>
    T entityProperty(const Key<T>& key) const {
        return entityProperty<T>(Name(key));
    }

    template <class NameOrKey, class Value>
    void setEntityProperty(const NameOrKey& name, Value&& value) const {
        writeEntityProperty(Parameters::Entry(name, std::forward<Value>(value)));
    }

    /// A member function or a lambda that takes `const Message&`, `const MessagePtr&` or nothing. The first handler
    /// that a component registers for an id stays.
    template <class Handler>
    void registerMessageHandler(Name id, Handler handler) {
        addHandler(id, makeMessageCallback(bind(std::move(handler))));
    }

    /// A read-only property. The getter is a pointer to a field or to a member function, or a lambda. Its value is
    /// converted to the type of a `Key`, and taken as it is under a plain `Name`.
    template <class NameOrKey, class Getter>
    void registerProperty(const NameOrKey& name, Getter getter) {
        addProperty(name, makeGetter(name, bind(std::move(getter))), nullptr);
    }

    /// A read/write property. The setter is a member function or a lambda that takes the getter's type; it gets `T{}`
    /// for a value that is empty or of another type. Under a plain `Name` with a getter of `boost::any`, it gets the
    /// value as it was written.
    template <class NameOrKey, class Getter, class Setter>
    void registerProperty(const NameOrKey& name, Getter getter, Setter setter) {
        auto get = bind(std::move(getter));
        using T = typename decltype(typeOf<decltype(get())>(name))::type;
        if constexpr (std::is_same_v<T, boost::any>) {
            addProperty(name, makeGetter(name, std::move(get)), bind(std::move(setter)));
        } else {
            addProperty(name, makeGetter(name, std::move(get)),
                        [set = bind(std::move(setter)), id = Name(name)](const boost::any& value) mutable {
                            set(Utilities::any_cast<T>(value, id));
                        });
        }
    }

    /// A field that others both read and write.
    template <class NameOrKey, class Self, class T>
    void registerWritableProperty(const NameOrKey& name, T Self::*field) {
        registerProperty(name, field,
                         [self = static_cast<Self*>(this), field](const T& value) { self->*field = value; });
    }

private:
    template <class Callable>
    Callable bind(Callable callable) {
        return callable;
    }

    template <class Self, class Member>
    auto bind(Member Self::*member) {
        return std::bind_front(member, static_cast<Self*>(this));
    }

    // The type that a property holds: that of its key, or else that of its getter.
    template <class Result, class T>
    static std::type_identity<T> typeOf(const Key<T>&);
    template <class Result>
    static std::remove_cvref<Result> typeOf(const Name&);

    template <class NameOrKey, class Getter>
    static PropertyGetter makeGetter(const NameOrKey& name, Getter getter) {
        using T = typename decltype(typeOf<decltype(getter())>(name))::type;
        return [getter = std::move(getter)]() mutable { return Utilities::makeAny<T>(getter()); };
    }

    void addHandler(Name id, MessageCallback handler);
    void addProperty(Name name, PropertyGetter getter, PropertySetter setter);
    boost::any readEntityProperty(Name name) const;
    void writeEntityProperty(const Parameters::Entry& property) const;

    std::weak_ptr<ComponentContainer> _container;
};

}  // namespace kro::Core
