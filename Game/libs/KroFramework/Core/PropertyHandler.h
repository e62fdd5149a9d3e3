#pragma once

#include "KroFramework/Core/Name.h"
#include "KroFramework/Utilities/AnyCast.h"

namespace kro::Core {

/// Something with named properties. A class that overrides `setProperty` keeps the typed form in sight with
/// `using PropertyHandler::setProperty`.
///
///     if (entity.property(ENTITY_PROPERTY_IS_ALIVE))      // a Key<bool>
///         entity.setProperty(ENTITY_PROPERTY_SPEED, 2);   // a Key<float>, so a float is stored
class PropertyHandler {
public:
    virtual ~PropertyHandler() = default;

    virtual void setProperty(Name name, const boost::any& value) = 0;

    /// Empty when there is no such property.
    virtual boost::any getProperty(Name name) const = 0;
    virtual bool hasProperty(Name name) const = 0;

    /// A property of exactly this type, or `T{}`.
    template <class T>
    T property(Name name) const {
        return Utilities::any_cast<T>(getProperty(name), name);
    }

    template <class T>
    T property(const Key<T>& key) const {
        return property<T>(Name(key));
    }

    template <class T, class Value>
    void setProperty(const Key<T>& key, Value&& value) {
        setProperty(Name(key), Utilities::makeAny<T>(std::forward<Value>(value)));
    }
};

}  // namespace kro::Core
