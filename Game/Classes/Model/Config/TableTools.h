#pragma once

#include <string_view>
#include <vector>

#include <boost/any.hpp>

#include "KroFramework/Fptree/FptNode.h"

/// What the readers of the configuration tables share.
namespace kro::Game::Model {

/// The values under a key, which holds one value or a list of them; none when the key is absent.
std::vector<const FptNode*> valueNodes(const FptNode& node, std::string_view key);

template <class T>
std::vector<T> readList(const FptNode& node, std::string_view key) {
    std::vector<T> values;
    for (const FptNode* value : valueNodes(node, key))
        values.push_back(value->get_value<T>());
    return values;
}

/// The children "1", "2" and so on, up to the first that is missing.
std::vector<const FptNode*> numberedChildren(const FptNode& node, int limit);

/// The one empty value that a failed lookup refers to.
template <class T>
const T& nothing() {
    static const T empty{};
    return empty;
}

template <class Map>
const typename Map::mapped_type& valueOrNothing(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nothing<typename Map::mapped_type>() : found->second;
}

template <class T>
const T& entryOrNothing(const std::vector<T>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[static_cast<std::size_t>(index)] : nothing<T>();
}

/// An index outside the list, on either side, gives its last entry.
template <class T>
const T& entryOrLast(const std::vector<T>& list, int index) {
    const int last = static_cast<int>(list.size()) - 1;
    return entryOrNothing(list, index < 0 || index > last ? last : index);
}

/// What the web login has put in place of a table's value; empty when nothing.
const boost::any& dynamicValue(std::string_view key);

}  // namespace kro::Game::Model
