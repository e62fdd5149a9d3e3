#pragma once

#include <atomic>
#include <utility>

#include <boost/smart_ptr/intrusive_ptr.hpp>

namespace kro::Game::Model::Data {

/// The reference-counted base of the data layer; the count is safe across threads. Shared objects are made with
/// `makeData<T>()` and held by `DataRef<T>`. One on the stack or inside another object keeps its first reference, so
/// no `DataRef` ever deletes it.
class CDataObject {
public:
    virtual ~CDataObject() = default;

    void AddRef() const { ++_references; }
    void Release() const {
        if (--_references == 0)
            destroy();
    }

protected:
    CDataObject() = default;

    // The count belongs to the object, not to its value.
    CDataObject(const CDataObject&) {}
    CDataObject& operator=(const CDataObject&) { return *this; }

private:
    friend void intrusive_ptr_add_ref(const CDataObject* object) { object->AddRef(); }
    friend void intrusive_ptr_release(const CDataObject* object) { object->Release(); }

    void destroy() const;

    mutable std::atomic<int> _references = 1;
};

template <class T>
using DataRef = boost::intrusive_ptr<T>;

template <class T, class... Args>
DataRef<T> makeData(Args&&... args) {
    return DataRef<T>(new T(std::forward<Args>(args)...), /*add_ref=*/false);
}

}  // namespace kro::Game::Model::Data
