#pragma once

#include <vector>

#include "KroFramework/Core/Message.h"

namespace kro::Core {

enum class Delivery {
    Immediate,  ///< inside the sender's call
    Deferred,   ///< on the next frame, in the order of sending
};

/// Something that messages can be sent to. An implementation supplies `dispatchMessage` alone.
///
///     entity.sendMessage(REQUEST_STOP);
///     entity.sendMessage(REQUEST_MOVE, {{PARAMETER_POSITION, goal}, {PARAMETER_SPEED, 2}}, Delivery::Deferred);
class MessageHandler {
public:
    virtual ~MessageHandler() = default;

    void sendMessage(Name id, Delivery delivery = Delivery::Immediate) {
        dispatchMessage(Message::create(id), delivery);
    }

    void sendMessage(Name id, Parameters parameters, Delivery delivery = Delivery::Immediate) {
        dispatchMessage(Message::create(id, std::move(parameters)), delivery);
    }

    void sendMessage(MessagePtr message, Delivery delivery = Delivery::Immediate) {
        dispatchMessage(message, delivery);
    }

    void sendMessages(const std::vector<MessagePtr>& messages, Delivery delivery = Delivery::Immediate) {
        dispatchMessages(messages, delivery);
    }

protected:
    virtual void dispatchMessage(const MessagePtr& message, Delivery delivery) = 0;

    /// For a receiver that treats a batch as more than its messages, one by one.
    virtual void dispatchMessages(const std::vector<MessagePtr>& messages, Delivery delivery) {
        for (const MessagePtr& message : messages)
            dispatchMessage(message, delivery);
    }
};

}  // namespace kro::Core
