#pragma once

#include <memory>
#include <string>

#include "Engine/Nodes/MenuItem.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/Parameters.h"
#include "Model/Config/ModelTypes.h"
#include "Model/Snapshots/PlayerData.h"

/// What the army's dialogs share: the records of their buttons, and how those buttons are drawn.
namespace kro::Game::UI {

/// One troop or spell of a training dialog: its button in the list, its button in the queue, and its kind.
struct BARRACKBTN {
    engine::MenuItem* trainButton = nullptr;
    engine::MenuItem* queueButton = nullptr;
    Model::CharacterType type = Model::CharacterType::None;
};

/// One troop or spell of the laboratory.
struct LABORATORYBTN {
    engine::MenuItem* button = nullptr;
    Model::CharacterType type = Model::CharacterType::None;
};

/// The name of a unit, as the user object of the small menu that holds its information button.
class UnitName : public engine::Object {
public:
    explicit UnitName(std::string name) : name(std::move(name)) {}

    const std::string name;
};

namespace army {

/// The user data that marks a button that a training dialog has greyed.
inline constexpr int kGreyedMark = -1;
inline constexpr std::uint8_t kGreyedOpacity = 180;

/// Tags of the children of a list button's images.
inline constexpr int kCostTag = 100;
inline constexpr int kCostIconTag = 110;
inline constexpr int kPipsAnchorTag = 200;
inline constexpr int kPipsTag = 3001;

const Model::PlayerData& player();
std::shared_ptr<Core::Entity> entityOf(const Core::Parameters& parameters);

/// "%d" of the cost in red when it is short, the resource icon right after it, and both shown.
void drawCost(engine::Node* image, int cost, bool isShort);

/// `level + 1` stars from where the image's placeholder is, which is hidden.
void drawLevelPips(engine::Node* image, int level);

/// The name that `attachUnitName` gave a node, or empty.
const std::string& unitNameOf(const engine::Node* node);
void attachUnitName(engine::Node* node, const std::string& name);

/// Greys the button and marks it, or restores a marked one; a button that is already so is left alone. A dimmed
/// button's pictures are also shown at less than full strength.
void markGreyed(engine::MenuItem* button, bool greyed, bool dimmed = true);

/// Offers the missing elixir for gems; `onAnswer` hears whether the gems bought it.
void offerMissingElixir(int missing, std::function<void(bool bought)> onAnswer);

/// Opens the dialog of the next barrack or spell forge in the village's order, or the previous one, and says whether
/// it did. Buildings that are being built or upgraded take no part.
bool stepToNeighbour(int currentId, bool forward);

/// A list on the panel where the placeholder is, which takes the placeholder's children as its rows. A list that takes
/// no touches leaves them to the dialog and to the rows' buttons.
void listOver(engine::Node* placeholder, engine::Node* panel, bool takesTouches, int tag = engine::Node::kNoTag);

/// "45s" or "1m": the time to make one unit.
std::string unitTimeText(int seconds);

}  // namespace army
}  // namespace kro::Game::UI
