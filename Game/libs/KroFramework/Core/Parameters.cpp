#include "KroFramework/Core/Parameters.h"

#include <algorithm>

namespace kro::Core {

Parameters::Parameters(std::initializer_list<Entry> entries) {
    _entries.reserve(entries.size());
    for (const Entry& entry : entries)
        insert(entry);
}

bool Parameters::insert(Entry entry) {
    if (contains(entry.name))
        return false;
    _entries.push_back(std::move(entry));
    return true;
}

void Parameters::erase(Name name) {
    std::erase_if(_entries, [name](const Entry& entry) { return entry.name == name; });
}

boost::any& Parameters::operator[](Name name) {
    const auto entry = std::ranges::find(_entries, name, &Entry::name);
    return entry != _entries.end() ? entry->value : _entries.emplace_back(name, boost::any()).value;
}

const boost::any& Parameters::valueOf(Name name) const {
    static const boost::any empty;
    const boost::any* value = find(name);
    return value ? *value : empty;
}

const boost::any* Parameters::find(Name name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name)
            return &entry.value;
    }
    return nullptr;
}

}  // namespace kro::Core
