#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/any.hpp>

namespace engine {
class Object;
}

namespace kro::Core {

class DynamicCreationSupport;

/// What a caller can tell the node loader. Each value must have exactly the type named here, and what it points to must
/// outlive the load.
enum NodeLoaderProperty {
    /// An `engine::Object*`: the "owner" of bindings and handlers, the owner of every entity built, and the parent that
    /// the top node is measured against when none is given.
    NODE_LOADER_PROPERTY_OWNER,

    /// `ComponentSets`: what every entity gets after the set "common".
    NODE_LOADER_PROPERTY_COMPONENT_SETS,

    /// `NamedHandlers`: the targets of button handlers other than "owner", "root" and "parent".
    NODE_LOADER_PROPERTY_HANDLERS,
};

using NodeLoaderProperties = std::map<NodeLoaderProperty, boost::any>;
using ComponentSets = std::vector<std::string>;
using NamedHandlers = std::map<std::string, DynamicCreationSupport*>;

/// The properties that most loads need, each with its right type.
inline NodeLoaderProperties ownedBy(engine::Object* owner, ComponentSets sets = {}, NamedHandlers handlers = {}) {
    return {{NODE_LOADER_PROPERTY_OWNER, owner},
            {NODE_LOADER_PROPERTY_COMPONENT_SETS, std::move(sets)},
            {NODE_LOADER_PROPERTY_HANDLERS, std::move(handlers)}};
}

}  // namespace kro::Core
