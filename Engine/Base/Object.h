#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

/// The base of everything that the engine counts references to. Objects belong to the main thread. They are made with
/// `make<T>()` and held by `Ref<T>` or `WeakRef<T>`.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() const { ++_references; }
    void release() const {
        if (--_references == 0)
            destroy();
    }
    int referenceCount() const { return _references; }

    /// Adds a reference that the autorelease pool gives up at the end of the frame.
    void keepUntilEndOfFrame() const;

    /// How many objects exist, for leak checks.
    static std::size_t liveCount();

protected:
    Object();
    virtual ~Object();

private:
    template <class>
    friend class WeakRef;

    void destroy() const;
    const std::shared_ptr<bool>& aliveFlag() const;

    // The creator's reference is there from the start, so a constructor may hand `this` around.
    mutable int _references = 1;
    mutable std::shared_ptr<bool> _alive;
};

/// Gives up the references that `keepUntilEndOfFrame` has added. The director calls this last in every frame.
void drainAutoreleasePool();

/// An owning pointer to an `Object`. It converts to and from a plain pointer, which is what borrowers take.
/// Like `std::shared_ptr`, it can be copied and destroyed where `T` is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _pointer(object), _counted(object) { retain(); }
    Ref(const Ref& other) : _pointer(other._pointer), _counted(other._counted) { retain(); }
    Ref(Ref&& other) noexcept { swap(other); }

    template <class U>
    requires std::convertible_to<U*, T*> Ref(Ref<U> other)
        : _pointer(std::exchange(other._pointer, nullptr)), _counted(std::exchange(other._counted, nullptr)) {}

    ~Ref() {
        if (_counted)
            _counted->release();
    }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    /// Takes over the reference that a newly constructed object starts with.
    static Ref adopt(T* object) {
        Ref ref;
        ref._counted = ref._pointer = object;
        return ref;
    }

    T* get() const { return _pointer; }
    T* operator->() const { return _pointer; }
    T& operator*() const { return *_pointer; }
    operator T*() const { return _pointer; }

    void reset() { Ref().swap(*this); }

    void swap(Ref& other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_counted, other._counted);
    }

private:
    template <class>
    friend class Ref;

    void retain() const {
        if (_counted)
            _counted->retain();
    }

    T* _pointer = nullptr;
    const Object* _counted = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

/// A pointer that does not keep its object alive, and reads as null from the moment the object starts to die.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : _pointer(object) {
        if (const Object* counted = object)
            _alive = counted->aliveFlag();
    }

    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(const Ref<U>& object) : WeakRef(object.get()) {}

    T* get() const { return _alive && *_alive ? _pointer : nullptr; }
    Ref<T> lock() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = {}; }

private:
    T* _pointer = nullptr;
    std::shared_ptr<bool> _alive;
};

template <class T>
WeakRef(Ref<T>) -> WeakRef<T>;

}  // namespace engine
