/*
 * Keeps linked lists of named class factories and creates objects from them by name. Constructing
 * an entry puts it at the head of its list, and lookups, counts and visits walk from the head
 * along next. The walk by dynamic_class_first and dynamic_class_next keeps its place in the head
 * entry, so one list supports one such walk at a time.
 */
#include "KroFramework/Utilities/ClassRegistry.h"

#include <utility>

#include <boost/core/demangle.hpp>

#include "KroFramework/Core/Name.h"

namespace kro::Utilities {

namespace {

// Entries are static objects whose constructors may run before those of this file, so the head
// must be null from constant initialisation.
constinit dynamic_class_table* g_classheader = nullptr;

const dynamic_class_table* headOf(const dynamic_class_table* list) {
    return list ? list : g_classheader;
}

}  // namespace

// The old head becomes next as this entry takes its place: registering A and then B gives B, A.
dynamic_class_table::dynamic_class_table(const char* name, Factory factory, dynamic_class_table** head)
    : class_name(name), factory(factory), next(std::exchange(head ? *head : g_classheader, this)) {}

engine::Ref<engine::Object> dynamic_class_create(std::string_view name, const dynamic_class_table* list) {
    const dynamic_class_table* entry = dynamic_class_query(name, list);
    return entry ? entry->instance_create() : nullptr;
}

const dynamic_class_table* dynamic_class_query(std::string_view name, const dynamic_class_table* list) {
    const dynamic_class_table* entry = headOf(list);
    while (entry && name != entry->class_name)
        entry = entry->next;
    return entry;
}

int dynamic_class_iterate(ClassVisitor callback, const dynamic_class_table* list, void* userData) {
    if (!callback)
        return 0;
    const dynamic_class_table* head = headOf(list);
    for (const dynamic_class_table* entry = head; entry; entry = entry->next)
        callback(entry->class_name, head, userData);
    return dynamic_class_count(head);
}

const dynamic_class_table* dynamic_class_first(const dynamic_class_table* list) {
    const dynamic_class_table* head = headOf(list);
    // The cursor skips the head, which is returned here, so the next call gives the second entry.
    if (head)
        head->cursor = head->next;
    return head;
}

const dynamic_class_table* dynamic_class_next(const dynamic_class_table* list) {
    const dynamic_class_table* head = headOf(list);
    return head && head->cursor ? std::exchange(head->cursor, head->cursor->next) : nullptr;
}

int dynamic_class_count(const dynamic_class_table* list) {
    int count = 0;
    for (const dynamic_class_table* entry = headOf(list); entry; entry = entry->next)
        ++count;
    return count;
}

const char* classNameOf(const std::type_info& type) {
    const std::string qualified = boost::core::demangle(type.name());
    // Searching back from the first '<' ignores colons in template arguments:
    // "kro::Box<kro::Item>" gives "Box<kro::Item>".
    const std::size_t lastColon = qualified.rfind(':', qualified.find('<'));
    // A name made at run time keeps its text, with the terminator, for good.
    return Name(qualified.substr(lastColon == std::string::npos ? 0 : lastColon + 1)).text().data();
}

}  // namespace kro::Utilities
