#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "KroFramework/Core/Entity.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/BuildingConfigElement.h"

namespace kro::Core {
class LayoutBindings;
}

namespace kro::Game::UI {

/// The ways in which the building dialogs describe a building, one for each kind that they know.
enum class BuildingRows {
    None,
    Defense,
    OnlyHitPoint,
    ElixirPump,
    GoldMine,
    ElixirStorage,
    GoldStorage,
    TownHall,
    TroopHousing,
    SpellForge,
    Bomb,
};

/// A defence by its class, every other kind by its name. `None` for what the dialogs do not describe, such as an
/// obstacle or a trap other than the two bombs.
BuildingRows rowsOf(const Core::Entity& building);

/// What a building dialog reads of its building: the name, the level counted from 0, and the configuration, which
/// is null for a name that the tables do not know.
struct BuildingFacts {
    explicit BuildingFacts(const Core::Entity& building);

    int value(Model::LevelSpecifiedDataType type, int atLevel) const {
        return config ? config->levelInt(type, atLevel) : 0;
    }

    std::string name;
    int level = 0;
    int maxLevel = 0;
    int objectId = 0;
    std::shared_ptr<Model::BuildingConfigElement> config;
};

/// Asks a dialog's drawing members in turn, a defence first whatever its name, until one of them claims the building.
template <class Dialog>
bool drawFirstClaim(Dialog& dialog, const std::shared_ptr<Core::Entity>& building) {
    using Member = bool (Dialog::*)(const std::shared_ptr<Core::Entity>&);
    constexpr std::array<Member, 10> kMembers{
        &Dialog::DrawDefenseBuilding,  &Dialog::DrawOnlyHitPointBuilding,  &Dialog::DrawElixirPumpBuilding,
        &Dialog::DrawGoldMineBuilding, &Dialog::DrawElixirStorageBuilding, &Dialog::DrawGoldStorageBuilding,
        &Dialog::DrawTownHallBuilding, &Dialog::DrawTroopHousingBuilding,  &Dialog::DrawSpellForgeBuilding,
        &Dialog::DrawBombBuilding,
    };
    return std::ranges::any_of(kMembers, [&](Member member) { return (dialog.*member)(building); });
}

/// A model of the building at that level, standing in the middle of the light spot, whose owner is the dialog.
void addPreview(Graphics::Sprite* light, const Core::Entity& building, const BuildingFacts& facts, int level,
                engine::Object* owner);

/// The layout members that both building dialogs bind: a track that sets the bars' full length, three bars with
/// their titles and values, one icon for each statistic, and the block of defence information. Each bar lies in a
/// parent of its own, which is hidden when the bar is not used, and its icon is put beside that parent.
class BuildingStats {
public:
    enum class Icon {
        Hitpoint,
        MaxGold,
        MaxElixir,
        GainGold,
        GainElixir,
        Damage,
        CharCnt,
        SpellCnt,
        DamageRadius,
    };

    struct Bar {
        engine::NineSliceSprite* current = nullptr;
        /// Only the upgrade dialog shows the next level's bar.
        engine::NineSliceSprite* next = nullptr;
        Graphics::CCLabelTTFStroke* title = nullptr;
        engine::BitmapLabel* value = nullptr;
    };

    static constexpr int kBars = 3;

    /// `withNextLevel` binds the bars of the next level too.
    void describe(Core::LayoutBindings& layout, bool withNextLevel);

    /// The length of a full bar; 0 without a track, when no bar is drawn.
    bool hasTrack() const { return _track != nullptr; }
    float fullLength() const;

    Bar& bar(int index) { return _bars.at(index); }

    /// The width that a bar's picture was made with, below which it does not shrink.
    static float baseWidth(const engine::NineSliceSprite* bar);
    /// Makes the bar that long, but never shorter than its picture; true when the picture was the longer.
    static bool stretch(engine::NineSliceSprite* bar, float length);

    /// The title shows its text with "<number>" left out, unless `asIs`.
    void setTitle(int index, std::string_view tid, bool asIs = false);
    /// The value follows the title on its line. `anchored` puts its left end there.
    void setValue(int index, std::string_view text, bool anchored);
    void showIcon(int index, Icon icon);
    /// Hides the parents of the bars from `index` on.
    void hideBarsFrom(int index);
    /// Where the icon of a bar goes: beside the bar's parent.
    engine::Point besideBar(int index) const;

    /// Range, kind of damage, targets and preferred target. Only a defence named "Bow" has a text of its own.
    void fillDefenceInfo(const BuildingFacts& building, bool bowCase);
    void hideDefenceInfo();

private:
    engine::NineSliceSprite* _track = nullptr;
    std::array<Bar, kBars> _bars;
    std::array<Graphics::Sprite*, 9> _icons{};
    engine::Node* _defenseInfo = nullptr;
    engine::Label* _range = nullptr;
    engine::Label* _damageType = nullptr;
    engine::Label* _targets = nullptr;
    engine::Label* _preferredTarget = nullptr;
};

/// "3 - 11", "10+2" or "500/1000".
std::string pairText(int first, std::string_view between, int second);
/// "1.5".
std::string tenthsText(double value);

}  // namespace kro::Game::UI
