#pragma once

#include <string_view>
#include <typeinfo>

#include "Engine/Base/Object.h"

namespace kro::Utilities {

/// One entry of the registry of classes that configuration creates by name. Entries are static objects, chained from
/// the newest to the oldest, so the newest registration of a name wins. A null `list` means the global one.
class dynamic_class_table {
public:
    using Factory = engine::Ref<engine::Object> (*)();

    /// Becomes the new head of a list. The name is not copied.
    dynamic_class_table(const char* name, Factory factory, dynamic_class_table** head = nullptr);
    dynamic_class_table(const dynamic_class_table&) = delete;
    dynamic_class_table& operator=(const dynamic_class_table&) = delete;

    engine::Ref<engine::Object> instance_create() const { return factory(); }

    const char* const class_name;
    const Factory factory;
    const dynamic_class_table* next = nullptr;
    mutable const dynamic_class_table* cursor = nullptr;  ///< of a head: where `dynamic_class_next` stands
};

/// Registers a default-constructible class, with one line in its source file:
///
///     const Utilities::Creatable<Attackable> kCreatable{"attackable"};
template <class T>
class Creatable : public dynamic_class_table {
public:
    explicit Creatable(const char* name, dynamic_class_table** head = nullptr)
        : dynamic_class_table(name, &createInstance, head) {}

    static engine::Ref<engine::Object> createInstance() { return engine::make<T>(); }
};

/// Null when no entry has exactly this name.
engine::Ref<engine::Object> dynamic_class_create(std::string_view name, const dynamic_class_table* list = nullptr);
const dynamic_class_table* dynamic_class_query(std::string_view name, const dynamic_class_table* list = nullptr);

/// Calls back with each name, newest first, and gives the number of calls.
using ClassVisitor = void (*)(const char* name, const dynamic_class_table* head, void* userData);
int dynamic_class_iterate(ClassVisitor callback, const dynamic_class_table* list, void* userData);

/// Together these visit every entry, newest first, and then give null.
const dynamic_class_table* dynamic_class_first(const dynamic_class_table* list = nullptr);
const dynamic_class_table* dynamic_class_next(const dynamic_class_table* list = nullptr);

int dynamic_class_count(const dynamic_class_table* list = nullptr);

/// The name of a class without its namespaces.
const char* classNameOf(const std::type_info& type);

}  // namespace kro::Utilities
