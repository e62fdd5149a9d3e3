#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "Engine/Base/Object.h"
#include "Engine/Nodes/Node.h"

namespace kro::Core {
class Message;
}

namespace kro::Game::Model {
class PlayerData;
}

/// What the battle and replay screens and the battle dialogs share. A null node is skipped.
namespace kro::Game::UI {

inline constexpr int kUnionBadgeTag = 343;
inline constexpr int kUnionNameTag = 344;
inline constexpr float kCountdownTick = 1.0f;
/// A battle lasts this long, and its replay no longer, whatever its record says.
inline constexpr int kBattleSeconds = 180;
/// Between the countdown's end and the end of the battle.
inline constexpr float kTimeOverDelay = 2.0f;

/// What the local player pays for each search of an opponent.
int attackCost();

/// A text that a node carries as its user object.
struct TextObject : engine::Object {
    explicit TextObject(std::string value) : text(std::move(value)) {}
    std::string text;
};

/// The text of a node's user object, or empty.
inline std::string textOf(const engine::Node* node) {
    const auto* object = node ? dynamic_cast<const TextObject*>(node->getUserObject()) : nullptr;
    return object ? object->text : std::string();
}

/// The three stars of a battle and the glow behind the one just won.
struct StarRow {
    std::array<engine::Node*, 3> stars{};
    engine::Node* glow = nullptr;

    /// Black and dim, the glow hidden.
    void darken() const;
    /// The star of that number (1 to 3) lights up at `start`, a point in its parent's space, and flies home.
    void raise(int number, engine::Point start) const;
};

/// Shows the battle's clock: its title, an empty time until the first tick, and the star frame. The music starts.
void showBattleClock(engine::Node* title, engine::Node* time, engine::Node* starFrame);

/// The countdown of a battle or replay on its screen: a tick a second on the time label and, 2.0 s after it has run
/// out, the end of the battle. Stopping it also drops an end that is due.
class BattleClock {
public:
    explicit BattleClock(engine::Node& owner) : _owner(owner) {}

    void start(int seconds, engine::Node* label, std::function<void()> onTimeOver);
    void stop();
    /// The seconds left; 1 ends the battle at the next tick.
    int seconds = 0;

private:
    engine::Node& _owner;
};

/// A star message of the battle: the number, kept in `won`, unless it is below 1. The third ends the battle at the
/// clock's next tick. Gives the star to raise, 1 to 3, or 0.
int takeStars(const Core::Message& message, int& won, BattleClock& clock);

/// One second of a countdown, shown on the label; true when it has run out.
bool tickDown(int& countdown, engine::Node* label);

/// The destruction in percent.
void showDamage(engine::Node* label, int percent);

/// Hides the nodes that are there.
void hide(std::initializer_list<engine::Node*> nodes);

/// The badge and name of the village owner's union on the children 343 and 344 of `background`.
void showUnionOf(engine::Node* background, const Model::PlayerData& owner);

/// How many rank marks a troop or spell of that level gets: its level + 1, but never more than the configuration has
/// levels for it, since the level may come from a record that another player wrote.
int rankMarks(const std::string& type, int level);

/// Scales a node evenly to that width; one of no width is left alone.
void scaleToWidth(engine::Node* node, float width);

/// Adds the rank marks at `start`, `pitch` apart, each at that scale and z order.
void addRankMarks(engine::Node* parent, const std::string& type, int level, engine::Point start, float pitch,
                  float scale, int zOrder = 0);

}  // namespace kro::Game::UI
