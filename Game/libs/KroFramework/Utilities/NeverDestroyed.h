#pragma once

#include <utility>

namespace kro::Utilities {

/// A static object whose destructor never runs, so that other statics and threads can use it while the process ends.
template <class T>
class NeverDestroyed {
public:
    template <class... Args>
    explicit NeverDestroyed(Args&&... args) : _object(std::forward<Args>(args)...) {}
    ~NeverDestroyed() {}

    T& operator*() { return _object; }
    T* operator->() { return &_object; }
    T* get() { return &_object; }

private:
    union {
        T _object;
    };
};

}  // namespace kro::Utilities
