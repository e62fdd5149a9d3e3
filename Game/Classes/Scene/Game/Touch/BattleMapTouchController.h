#pragma once

#include <map>
#include <memory>
#include <string>

#include "Engine/Actions/Action.h"
#include "Scene/Game/Map/CharacterInfo.h"
#include "Scene/Game/Touch/MapTouchController.h"

namespace kro::Game::Playground {

/// One finger in an enemy's village: a tap places the troop or spell that the HUD has selected, and a held finger keeps
/// placing them. In a replay it places what the record says.
class BattleMapTouchController final : public MapTouchController {
public:
    explicit BattleMapTouchController(PlaygroundLayer& playground);

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch&) override { endTouch(); }

private:
    using WeakEntity = std::weak_ptr<Core::Entity>;
    struct Spell;

    /// What is known of the finger that is down. Its points are world points.
    struct Finger {
        bool down = false;
        bool holding = false;  ///< It places unit after unit.
        bool panning = false;
        bool invalidPlacement = false;  ///< The player is told when it lifts.
        engine::Point start{-1, -1};
        engine::Point placePos{-1, -1};
        engine::Point placeOffset;  ///< From the finger to `placePos`.
    };

    void endTouch();
    /// Moves a point on forbidden ground to free ground close by.
    void nudgePlacePoint();
    /// Moves a point just outside the map onto its edge; false for any other.
    bool extendOutLine();
    void shiftPlacePoint(engine::Point offset);
    void beginHoldPlacement();
    void showInvalidPlacement();

    // BattleMapPlacement.cpp
    void onNOTIFY_BATTLE_START_BATTLE();
    void onNOTIFY_BATTLE_END_BATTLE();
    void onNOTIFY_BATTLE_COMMAND_PLACE_CHARACTER(const Core::Message& message);
    static int remainingCount();
    static bool isCurrentPlaceSpell();
    static void showWarning(std::string_view textId);
    void placeCharacterInBattle();
    void deployTroop(engine::Point world, const std::string& name);
    void deploySpell(engine::Point world, const std::string& name);
    /// Enters a troop or spell in the battle's record and among its attackers.
    void recordPlacement(engine::Point world, const std::string& name, int objectId);
    Map::CharacterInfoPtr placeCharacter(engine::Point world, const std::string& name);

    // BattleMapSpells.cpp
    void placeSpell(engine::Point world, const std::string& name, int id);
    void applySpellDamage(const Spell& spell);
    void damageBuildings(const Spell& spell, Cell center);
    void affectTroops(const Spell& spell, Location hitLocation);
    void removeSpellEffect(int troopId, int spellId);
    void checkNobodyLeft(int spellId);

    Finger _finger;
    engine::Ref<engine::Action> _holdAction;
    engine::Ref<engine::Action> _repeatPlaceAction;
    /// The boosted troops, by their object id and by the id of each spell that boosts them.
    std::map<int, std::map<int, WeakEntity>> _spellTargets;
};

}  // namespace kro::Game::Playground
