#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Engine/Base/Clock.h"
#include "KroFramework/Core/MessageSupport.h"

namespace kro::Core {
class Entity;
}

namespace kro::Game::Battle {

/// By entity type, then object id, then address, so that a seeded battle repeats exactly.
struct EntityLess {
    bool operator()(const std::shared_ptr<Core::Entity>& a, const std::shared_ptr<Core::Entity>& b) const;
};

/// Sums the `REQUEST_ENTITY_MAKE_DAMAGE` of a live battle per target, and delivers each sum as one
/// `NOTIFICATION_ENTITY_BEING_ATTACKED` about four times a second.
class BattleBatchProcessor : public Core::MessageSupport {
public:
    void Init();
    void update();
    void Flush();

    /// Requests count only between these two; closing drops what is pending.
    void open();
    void close();

private:
    void onMakeDamage(const Core::Message& message);

    bool _open = false;
    std::optional<engine::Clock::Duration> _lastFlush;
    std::map<std::shared_ptr<Core::Entity>, int, EntityLess> _pending;
};

}  // namespace kro::Game::Battle
