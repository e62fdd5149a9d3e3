#pragma once

#include <utility>

#include "KroFramework/Core/Parameters.h"

namespace kro::Game::Model::Data {

/// A change of the model: a name and parameters from "Model/ModelNames.h". It lives on the raiser's stack and is
/// delivered at once, so a listener that needs it later copies it.
class CDataEvent {
public:
    using Parameters = Core::Parameters;

    /// `CDataEvent event(NOTIFY_BOOST_START, {{PARAMETER_ID, id}, {PARAMETER_REMAINTIME, seconds}});`
    explicit CDataEvent(Name name, Parameters parameters = {}) : _name(name), _parameters(std::move(parameters)) {}

    Name name() const { return _name; }
    const Parameters& parameters() const { return _parameters; }
    Parameters& parameters() { return _parameters; }

    /// `T{}` when the event lacks it.
    template <class T>
    const T& get(const Key<T>& key) const {
        return _parameters.get(key);
    }

    /// A key that is already there keeps its first value.
    template <class NameOrKey, class Value>
    void AddValue(const NameOrKey& key, Value&& value) {
        _parameters.insert({key, std::forward<Value>(value)});
    }

private:
    Name _name;
    Parameters _parameters;
};

class IDataEventListener {
public:
    /// Gives 0 when the event was delivered.
    virtual int OnDataEvent(CDataEvent* event) = 0;

protected:
    ~IDataEventListener() = default;
};

}  // namespace kro::Game::Model::Data
