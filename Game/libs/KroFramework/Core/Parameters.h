#pragma once

#include <initializer_list>
#include <vector>

#include "KroFramework/Core/Name.h"
#include "KroFramework/Utilities/AnyCast.h"

namespace kro::Core {

/// Named values of any type: what a message, a data event or a dialog carries. There are only ever a few, so they lie
/// in a flat array, in the order they were added.
///
///     Parameters parameters{{PARAMETER_LEVEL, 3}, {PARAMETER_NAME, name}};
///     int level = parameters.get(PARAMETER_LEVEL);             // a Key<int>
///     auto& name = parameters.get<std::string>(PARAMETER_NAME);  // a plain Name
class Parameters {
public:
    struct Entry {
        Entry(Name name, boost::any value) : name(name), value(std::move(value)) {}

        template <class T, class Value>
        Entry(const Key<T>& key, Value&& value) : name(key), value(Utilities::makeAny<T>(std::forward<Value>(value))) {}

        Name name;
        boost::any value;
    };

    Parameters() = default;

    /// Of two entries with one name, the first stays.
    Parameters(std::initializer_list<Entry> entries);

    /// Adds a value or replaces the one of that name.
    template <class NameOrKey, class Value>
    Parameters& set(const NameOrKey& name, Value&& value) {
        Entry entry(name, std::forward<Value>(value));
        (*this)[entry.name] = std::move(entry.value);
        return *this;
    }

    /// Adds a value unless the name has one already, and says whether it did.
    bool insert(Entry entry);
    void erase(Name name);

    /// The value of a name, added empty when there is none. It is stored as given, even under a `Key`.
    boost::any& operator[](Name name);

    bool contains(Name name) const { return find(name) != nullptr; }

    /// The value, or a static empty one.
    const boost::any& valueOf(Name name) const;

    /// The value as `Utilities::any_cast` reads it: `T{}` when it is absent.
    template <class T>
    const T& get(Name name) const {
        return Utilities::any_cast<T>(valueOf(name), name);
    }

    template <class T>
    const T& get(const Key<T>& key) const {
        return get<T>(Name(key));
    }

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    const boost::any* find(Name name) const;

    std::vector<Entry> _entries;
};

}  // namespace kro::Core
