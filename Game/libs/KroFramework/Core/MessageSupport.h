#pragma once

#include "KroFramework/Core/MessageHandler.h"

namespace kro::Core {

/// The handler table of an object that is not an entity; a base or a member. It calls the one handler of a message's id
/// and never forwards. A deferred message waits as an action of the running scene, and is dropped with that scene, when
/// there is none, or when the receiver dies first.
class MessageSupport : public MessageHandler {
public:
    MessageSupport() = default;
    MessageSupport(const MessageSupport&) = delete;
    MessageSupport& operator=(const MessageSupport&) = delete;

    /// `registerMessageHandler(ID, &Scene::onVisit)` for a member function of the class that derives from this one, or
    /// a lambda. Either takes `const Message&`, `const MessagePtr&` or nothing. The first handler of an id stays.
    template <class Handler>
    void registerMessageHandler(Name id, Handler handler) {
        addHandler(id, makeMessageCallback(std::move(handler)));
    }

    template <class Receiver, class Signature>
    void registerMessageHandler(Name id, Signature Receiver::*method) {
        addHandler(id, makeMessageCallback(static_cast<Receiver*>(this), method));
    }

    /// For a member function of another object, which must outlive this table.
    template <class Receiver, class Method>
    void registerMessageHandler(Name id, Receiver* receiver, Method method) {
        addHandler(id, makeMessageCallback(receiver, method));
    }

protected:
    void dispatchMessage(const MessagePtr& message, Delivery delivery) override;

private:
    void addHandler(Name id, MessageCallback handler);

    NameMap<std::shared_ptr<MessageCallback>> _handlers;
};

}  // namespace kro::Core
