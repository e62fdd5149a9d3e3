#include "Engine/Base/Object.h"

#include <limits>
#include <vector>

namespace engine {
namespace {

// A destructor may take and drop references to its own object; this count never comes back down to zero.
constexpr int kDying = std::numeric_limits<int>::max() / 2;

std::size_t liveObjects = 0;

std::vector<const Object*>& autoreleasePool() {
    // Never destroyed, because static objects may still add to it while the process exits.
    static auto& pool = *new std::vector<const Object*>;
    return pool;
}

}  // namespace

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    if (_alive)
        *_alive = false;
    --liveObjects;
}

void Object::destroy() const {
    _references = kDying;
    if (_alive)
        *_alive = false;
    delete this;
}

const std::shared_ptr<bool>& Object::aliveFlag() const {
    if (!_alive)
        _alive = std::make_shared<bool>(_references < kDying / 2);
    return _alive;
}

void Object::keepUntilEndOfFrame() const {
    if (_references >= kDying / 2)
        return;
    retain();
    autoreleasePool().push_back(this);
}

std::size_t Object::liveCount() {
    return liveObjects;
}

void drainAutoreleasePool() {
    // What dies here may put more into the pool.
    while (!autoreleasePool().empty()) {
        for (const Object* object : std::exchange(autoreleasePool(), {}))
            object->release();
    }
}

}  // namespace engine
