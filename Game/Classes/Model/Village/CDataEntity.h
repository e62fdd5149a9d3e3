#pragma once

#include "Model/Config/CDataConfig.h"
#include "Model/Net/CDataObject.h"
#include "Model/Village/CDataEvent.h"

namespace kro::Game::Model::Data {

/// A part of the model that reports its changes to one listener.
class CDataEntity : public CDataObject, public CDataConfig {
public:
    /// The listener is not owned.
    void SetEventListener(IDataEventListener* listener) { _listener = listener; }

    /// Gives the listener's result, or -1 when there is none.
    int SendEntityEvent(CDataEvent* event) { return _listener ? _listener->OnDataEvent(event) : -1; }

    virtual void OnInterval() {}
    virtual void OnSeconds() {}

protected:
    /// Builds an event and sends it.
    int raise(Name name, CDataEvent::Parameters parameters = {}) {
        CDataEvent event(name, std::move(parameters));
        return SendEntityEvent(&event);
    }

private:
    IDataEventListener* _listener = nullptr;
};

}  // namespace kro::Game::Model::Data
