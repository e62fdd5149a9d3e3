/*
 * Creates one component and passes what it registers on to the entity. Handlers stay in the
 * record, while the entity gets pointers to the record's properties and, for updates, to the
 * record itself. createComponent has to succeed before setActive, which calls into the component.
 */
#include "KroFramework/Core/ComponentInfo.h"

#include "KroFramework/Core/Entity.h"

namespace kro::Core {

bool ComponentInfo::createComponent(const FptNode& node) {
    _component = dynamic_cast<Component*>(Utilities::dynamic_class_create(_componentName).get());
    // A shared pointer must already own the record, or shared_from_this throws.
    return _component && _component->initWithContainer(shared_from_this(), node);
}

void ComponentInfo::setActive(bool active) {
    // Set before the callback, so that isActive inside it gives the new state.
    _active = active;
    if (active)
        _component->onActive();
    else
        _component->onDeactive();
}

void ComponentInfo::setUpdateEnabled(bool enabled) {
    _updateEnabled = enabled;
    if (!_owner)
        return;
    if (enabled)
        _owner->registerUpdater(this);
    else
        _owner->unregisterUpdater(this);
}

void ComponentInfo::registerMessageHandler(Name id, MessageCallback handler) {
    if (handler && !_handlers.contains(id))
        _handlers[id] = std::make_shared<const MessageCallback>(std::move(handler));
}

void ComponentInfo::registerProperty(Name name, PropertyGetter getter, PropertySetter setter) {
    // Registering a name again reuses its entry, so the entity's pointer stays valid and a call
    // without a setter keeps the earlier one.
    Property& property = _properties[name];
    property.getter = std::move(getter);
    if (setter)
        property.setter = std::move(setter);
    if (_owner)
        _owner->registerProperty(name, &property);
}

}  // namespace kro::Core
