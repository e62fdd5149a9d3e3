#pragma once

#include "Engine/Nodes/Layer.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "KroFramework/Core/MessageHandler.h"
#include "KroFramework/Core/PropertyHandler.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Game::UI {

/// Who is asked first for a touch: the lowest.
enum TouchPriority : int {
    kMessageLayerPriority = -255,
    kGuidePriority = -240,
    kBuyGemsPriority = -231,
    kGenericDialogPriority = -230,
    kCoverPriority = -230,
    kListPriority = -220,
    kDialogPriority = -210,
    kButtonPriority = -200,
    kTextBoxPriority = -128,
};

/// The base of every screen, dialog and guide overlay: a layer of the screen's size that is built from a layout, takes
/// messages by id and offers properties by name. A class lists what its layout may name in `describe`.
class View : public engine::Layer,
             public Core::DynamicCreationSupport,
             public Core::PropertyHandler,
             public Core::MessageHandler {
public:
    using Getter = std::function<boost::any()>;
    using Setter = std::function<void(const boost::any&)>;

    bool init() override;

    /// The first handler of an id stays; later ones are ignored.
    void registerMessageHandler(Name id, Core::MessageCallback handler);

    /// The same for a member function that takes the message or nothing.
    template <class Self, class Signature>
    void registerMessageHandler(Name id, Signature Self::*method) {
        registerMessageHandler(id, Core::makeMessageCallback(static_cast<Self*>(this), method));
    }

    /// These replace what the name had.
    void registerProperty(Name name, Getter getter);
    void registerProperty(Name name, Getter getter, Setter setter);

    using PropertyHandler::setProperty;
    void setProperty(Name name, const boost::any& value) override;
    boost::any getProperty(Name name) const override;
    bool hasProperty(Name name) const override { return _properties.contains(name); }

protected:
    /// A deferred message waits as an action of the view, so it is dropped when the view is removed.
    void dispatchMessage(const Core::MessagePtr& message, Core::Delivery delivery) override;

private:
    struct Property {
        Getter get;
        Setter set;
    };

    void deliver(const Core::MessagePtr& message);

    NameMap<Property> _properties;
    NameMap<Core::MessageCallback> _handlers;
};

}  // namespace kro::Game::UI
