/*
 * Keeps a table of message handlers and a table of properties, both looked up by name. Derived
 * classes fill them through the register methods, and a name without an entry is passed over
 * quietly.
 */
#include "Scene/Game/UI/View.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Application/GLView.h"

namespace kro::Game::UI {

bool View::init() {
    setAnchorPoint({});
    setPosition({});
    setContentSize(engine::GLView::shared().getFrameSize());
    return true;
}

void View::registerMessageHandler(Name id, Core::MessageCallback handler) {
    _handlers.try_emplace(id, std::move(handler));
}

void View::registerProperty(Name name, Getter getter) {
    // Only the getter changes; a setter registered earlier under this name stays.
    _properties[name].get = std::move(getter);
}

void View::registerProperty(Name name, Getter getter, Setter setter) {
    _properties[name] = {std::move(getter), std::move(setter)};
}

void View::setProperty(Name name, const boost::any& value) {
    if (const auto found = _properties.find(name); found != _properties.end() && found->second.set)
        found->second.set(value);
}

boost::any View::getProperty(Name name) const {
    const auto found = _properties.find(name);
    return found != _properties.end() && found->second.get ? found->second.get() : boost::any();
}

void View::dispatchMessage(const Core::MessagePtr& message, Core::Delivery delivery) {
    if (!message)
        return;
    // The action keeps its own hold on the message until it runs. The handler is looked up at that
    // time, so one registered in between is found.
    if (delivery == Core::Delivery::Deferred)
        runAction(engine::call([this, message] { deliver(message); }));
    else
        deliver(message);
}

void View::deliver(const Core::MessagePtr& message) {
    if (const auto found = _handlers.find(message->id()); found != _handlers.end() && found->second)
        found->second(message);
}

}  // namespace kro::Game::UI
