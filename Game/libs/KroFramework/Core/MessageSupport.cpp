#include "KroFramework/Core/MessageSupport.h"

#include "Engine/Application/Director.h"
#include "Engine/Nodes/Scene.h"
#include "KroFramework/Utilities/CallFunctionImmediately.h"

namespace kro::Core {

void MessageSupport::addHandler(Name id, MessageCallback handler) {
    if (handler)
        _handlers.try_emplace(id, std::make_shared<MessageCallback>(std::move(handler)));
}

void MessageSupport::dispatchMessage(const MessagePtr& message, Delivery delivery) {
    const auto entry = _handlers.find(message->id());
    if (entry == _handlers.end())
        return;

    // Held, since a handler may destroy its own receiver.
    const std::shared_ptr<MessageCallback> handler = entry->second;
    if (delivery == Delivery::Immediate) {
        (*handler)(message);
    } else if (engine::Scene* scene = engine::Director::shared().getRunningScene()) {
        scene->runAction(Utilities::CallFunctionImmediately::create([weakHandler = std::weak_ptr(handler), message] {
            if (const auto living = weakHandler.lock())
                (*living)(message);
        }));
    }
}

}  // namespace kro::Core
