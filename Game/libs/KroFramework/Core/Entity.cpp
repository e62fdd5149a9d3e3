/*
 * Runs the components of an entity: it routes messages and property access to them, updates those
 * that asked for it, and tells them when the node enters or leaves the scene. The entity shares
 * ownership of the component records, while its property table and updater lists hold plain
 * pointers into them, so a record must be taken out of both before it is dropped. Changes to the
 * updaters and removals of sub-entities are only noted when they are made, and update carries them
 * out.
 */
#include "KroFramework/Core/Entity.h"

#include <algorithm>
#include <atomic>

#include "KroFramework/Core/ComponentInfo.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/CallFunctionImmediately.h"
#include "KroFramework/Utilities/SharedObject.h"

namespace kro::Core {

// Handlers and callbacks may add components and sub-entities, which is why the loops that call them go by index.

namespace {

std::atomic<std::size_t> s_liveCount;

bool contains(const std::vector<ComponentInfo*>& records, const ComponentInfo* record) {
    return std::ranges::find(records, record) != records.end();
}

}  // namespace

std::shared_ptr<Entity> Entity::create() {
    return Utilities::makeSharedFromCCObject(engine::make<Entity>());
}

Entity::Entity() {
    ++s_liveCount;
}

std::size_t Entity::liveCount() {
    return s_liveCount;
}

Entity::~Entity() {
    --s_liveCount;
    // A component may outlive its entity, or look for it while it dies.
    for (const auto& record : _components)
        record->orphan();
}

void Entity::addComponent(std::string_view name, const FptNode& node) {
    auto record = makePooled<ComponentInfo>(name, this);
    if (!record)
        return;
    // The record joins the list only after initialisation, so until then it gets no messages and
    // componentNamed does not find it. Its properties and updates are registered with the entity
    // by that time, which is why a failure needs withdraw.
    if (record->createComponent(node))
        _components.push_back(std::move(record));
    else
        withdraw(record.get());
}

// Undoes what a component registered before its initialisation failed.
void Entity::withdraw(ComponentInfo* record) {
    record->orphan();
    // All three lists hold plain pointers, which would dangle once the caller lets go of the
    // record.
    for (auto* list : {&_updaters, &_updatersToAdd, &_updatersToRemove})
        std::erase(*list, record);
    if (_updaters.empty() && _updatersToAdd.empty())
        unscheduleUpdate();

    for (const auto& [name, property] : record->properties()) {
        // Clears the pointer into the failed record, then offers the name to the earlier
        // components in order, the last one winning. If A and B both have the property, the entry
        // goes from null to A's and ends at B's.
        registerProperty(name, nullptr);
        for (const auto& earlier : _components) {
            if (const auto found = earlier->properties().find(name); found != earlier->properties().end())
                registerProperty(name, &found->second);
        }
    }
}

Component* Entity::componentNamed(std::string_view name) const {
    const auto record = std::ranges::find(_components, name, &ComponentInfo::componentName);
    return record != _components.end() ? (*record)->component() : nullptr;
}

void Entity::setProperty(Name name, const boost::any& value) {
    if (const ComponentProperty* property = propertyNamed(name); property && property->setter)
        property->setter(value);
}

boost::any Entity::getProperty(Name name) const {
    if (const ComponentProperty* property = propertyNamed(name); property && property->getter)
        return property->getter();
    return {};
}

void Entity::dispatchMessage(const MessagePtr& message, Delivery delivery) {
    // Also keeps the entity alive under a handler that drops its last other owner.
    const std::shared_ptr<Entity> self = shared_from_this();
    if (delivery == Delivery::Immediate) {
        deliver(message, delivery);
        return;
    }
    // The weak pointer keeps a waiting message from prolonging the entity's life; a shared one
    // would let the entity own itself through its own action.
    runAction(Utilities::CallFunctionImmediately::create([weakSelf = std::weak_ptr(self), message] {
        if (const auto entity = weakSelf.lock())
            entity->deliver(message, Delivery::Deferred);
    }));
}

// The sizes are read again at each step, so a component or sub-entity added by a handler still
// gets this message. A sub-entity removed by an earlier handler is skipped, as its mark is tested
// just before its turn.
void Entity::deliver(const MessagePtr& message, Delivery forwarding) {
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->handle(message);
    for (std::size_t i = 0; i < _subEntities.size(); ++i) {
        if (!_subEntities[i].removed)
            _subEntities[i].entity->dispatchMessage(message, forwarding);
    }
}

void Entity::addSubEntity(std::shared_ptr<Entity> entity) {
    if (entity && std::ranges::find(_subEntities, entity, &SubEntity::entity) == _subEntities.end())
        _subEntities.push_back({std::move(entity)});
}

void Entity::removeSubEntity(const std::shared_ptr<Entity>& entity) {
    if (const auto sub = std::ranges::find(_subEntities, entity, &SubEntity::entity); sub != _subEntities.end())
        sub->removed = true;
}

void Entity::registerUpdater(ComponentInfo* record) {
    // Takes back a removal that is still waiting, so disabling and enabling within one frame
    // leaves the record running.
    std::erase(_updatersToRemove, record);
    if (_updaters.empty() && _updatersToAdd.empty()) {
        // The first updater goes straight into the list and starts the per-frame calls, since
        // without them no update would come to move it over from the waiting list.
        _updaters.push_back(record);
        scheduleUpdate();
    } else if (!contains(_updaters, record) && !contains(_updatersToAdd, record)) {
        _updatersToAdd.push_back(record);
    }
}

void Entity::unregisterUpdater(ComponentInfo* record) {
    // Enabling and then disabling before the next update cancels out, and the record never reaches
    // the running list.
    std::erase(_updatersToAdd, record);
    if (contains(_updaters, record) && !contains(_updatersToRemove, record))
        _updatersToRemove.push_back(record);
}

void Entity::applyUpdaterChanges() {
    // Additions go before removals, so the test for an empty list sees the final state. With A
    // running, B to add and A to remove, the list ends as B alone and updates go on; the other
    // order would find it empty and stop them.
    _updaters.insert(_updaters.end(), _updatersToAdd.begin(), _updatersToAdd.end());
    _updatersToAdd.clear();
    if (_updatersToRemove.empty())
        return;

    std::erase_if(_updaters, [this](const ComponentInfo* record) { return contains(_updatersToRemove, record); });
    _updatersToRemove.clear();
    if (_updaters.empty())
        unscheduleUpdate();
}

void Entity::update(float dt) {
    // A component may drop the last other owner of the entity from its update, and the members are
    // still used after that call.
    const engine::Ref<Entity> keepAlive = this;
    applyUpdaterChanges();
    // The list does not shrink when a component is disabled during this loop, so that component
    // may still get its update for this frame.
    for (std::size_t i = 0; i < _updaters.size(); ++i)
        _updaters[i]->component()->update(dt);
    // Erased here and not in removeSubEntity, as deliver may be walking the list by index and an
    // erase would shift its entries.
    std::erase_if(_subEntities, [](const SubEntity& sub) { return sub.removed; });
}

void Entity::onEnter() {
    Node::onEnter();
    active();
}

void Entity::onExit() {
    // The reverse of onEnter: the components hear of the exit before the node carries it out.
    deactive();
    Node::onExit();
}

void Entity::active() {
    // A component that another one adds from its onActive is reached too, as the size is read
    // again at each step.
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->setActive(true);
}

void Entity::deactive() {
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->setActive(false);
}

void Entity::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) {
    visitInStoredOrder(renderer, parentToWorld);
}

}  // namespace kro::Core
