#pragma once

#include <map>
#include <string>
#include <utility>

#include <boost/any.hpp>

namespace kro::Game::Model::Data {

/// A change of the model: a name and parameters from "Model/ModelNames.h". It lives on the raiser's stack and is
/// delivered at once, so a listener that needs it later copies it.
class CDataEvent {
public:
    using Parameters = std::map<std::string, boost::any>;

    /// `CDataEvent event(NOTIFY_BOOST_START, {{PARAMETER_ID, id}, {PARAMETER_REMAINTIME, seconds}});`
    explicit CDataEvent(std::string name, Parameters parameters = {})
        : _name(std::move(name)), _parameters(std::move(parameters)) {}

    const std::string& name() const { return _name; }
    const Parameters& parameters() const { return _parameters; }
    Parameters& parameters() { return _parameters; }

    /// A key that is already there keeps its first value.
    void AddValue(const std::string& key, boost::any value) { _parameters.emplace(key, std::move(value)); }

private:
    std::string _name;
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
