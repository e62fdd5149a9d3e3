#include "KroFramework/Core/Message.h"

#include "KroFramework/Core/MemPool.h"

namespace kro::Core {

MessagePtr Message::create(Name id, Parameters parameters) {
    return std::allocate_shared<Message>(PoolAllocator<Message>(), id, std::move(parameters));
}

}  // namespace kro::Core
