/*
 * Links a component to its entity through a weakly held container, which is locked anew for each
 * call. Handlers, properties and the update switch go to the container, while messages and
 * property access go on to the entity. Once these are gone, requests do nothing and queries about
 * them give null, false or an empty value.
 */
#include "KroFramework/Core/Component.h"

#include "KroFramework/Core/Entity.h"

namespace kro::Core {

bool Component::initWithContainer(const std::shared_ptr<ComponentContainer>& container, const FptNode& node) {
    if (!container)
        return false;
    // Set before the configuration is read, as setProperty and onAttach may already register
    // things through it.
    _container = container;
    for (const auto& [key, child] : node)
        setProperty(key, child);
    // Comes after the loop, so it sees the values that setProperty has stored.
    onAttach();
    return true;
}

const char* Component::className() const {
    return Utilities::classNameOf(typeid(*this));
}

Entity* Component::entity() const {
    const auto record = container();
    // A living record can still give null, once its entity has orphaned it.
    return record ? record->entity() : nullptr;
}

void Component::setUpdateEnabled(bool enabled) {
    if (const auto record = container())
        record->setUpdateEnabled(enabled);
}

bool Component::isUpdateEnabled() const {
    const auto record = container();
    return record && record->isUpdateEnabled();
}

bool Component::isActive() const {
    const auto record = container();
    return record && record->isActive();
}

void Component::sendMessage(Name id, Delivery delivery) const {
    sendMessage(id, Parameters(), delivery);
}

void Component::sendMessage(Name id, Parameters parameters, Delivery delivery) const {
    if (Entity* owner = entity())
        owner->sendMessage(id, std::move(parameters), delivery);
}

void Component::addHandler(Name id, MessageCallback handler) {
    if (const auto record = container())
        record->registerMessageHandler(id, std::move(handler));
}

void Component::addProperty(Name name, PropertyGetter getter, PropertySetter setter) {
    if (const auto record = container())
        record->registerProperty(name, std::move(getter), std::move(setter));
}

boost::any Component::readEntityProperty(Name name) const {
    const Entity* owner = entity();
    // The entity looks the name up among the properties of its components, so another component
    // may answer.
    return owner ? owner->getProperty(name) : boost::any();
}

void Component::writeEntityProperty(const Parameters::Entry& property) const {
    if (Entity* owner = entity())
        owner->setProperty(property.name, property.value);
}

}  // namespace kro::Core
