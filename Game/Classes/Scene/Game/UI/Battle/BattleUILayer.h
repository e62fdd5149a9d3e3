#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Nodes/MenuItem.h"
#include "Model/Config/ModelTypes.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/View.h"

namespace kro::Game::UI {

/// The screen over another player's village while the player scouts and attacks it: the countdowns, the troop bar
/// from which each touch on the map places a unit, the stars, the loot, and the way to the next opponent or home.
class BattleUILayer : public View {
public:
    /// One kind of troop or spell in the bar.
    struct TroopButton {
        engine::MenuItem* item = nullptr;
        std::string type;
        int remaining = 0;
    };

    void onEnter() override;
    void onNodeLoaded() override;
    const char* className() const override { return "BattleUILayer"; }

    const std::vector<TroopButton>& troopButtons() const { return _buttons; }
    int selectedIndex() const { return _selected; }
    /// The seconds left to scout, and once the battle has begun, to fight.
    int countdown() const { return _fighting ? _clock.seconds : _countdown; }

    /// Searches the next opponent 2 s from now, when the gold then covers the search.
    void AutoSearchNext();
    /// Places a unit at the battle's placing point 3 s from now, ends the battle 2 s later and leaves for home 3 s
    /// after that.
    void SimulatePlaceCharacter();

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    // The troop bar.
    void CreateCharBtn();
    void setBtnIconByIdx(int index);
    void setRemainCountByIdx(int index, int count);
    void drawCharTable();
    void onBtnCharacter(engine::MenuItem* sender);
    void unselectAllBtn();
    std::string characterType() const;
    int remainCount() const;

    // Resources.
    void DrawUserMaxRes(Model::ResourceType type, int amount);
    void DrawUserCurRes(Model::ResourceType type, int amount);
    void DrawOtherUserRes(Model::ResourceType type, int amount);
    /// The label of that resource counts from what it shows to the amount.
    void countTo(Model::ResourceType type, int amount);
    void ActResourceChange(Model::ResourceType type, int step);
    void ActResourceSet(Model::ResourceType type);
    void onResourceChanged(const Core::Message& message);
    void onCapacityChanged(const Core::Message& message);

    // The time line.
    void OnMsg();
    void drawInit();
    void OnWaitStartTimeOut();
    void OnStartBattle();
    void OnTimeOver();
    void OnEndBattle();
    void OnStar(const Core::Message& message);
    void OnDamage(const Core::Message& message);
    void OnNobody();
    void onFindNext();
    void searchEnemy();
    void SearchNext(float);
    void SimulatePlaceCharacter(float);
    void onBack();
    void OnBackHome();
    void stopCountdowns();
    void setEndButtonText(std::string_view tid);

    engine::Node* _background = nullptr;
    engine::MenuItem* _endButton = nullptr;
    engine::Node* _itemsNode = nullptr;
    engine::Node* _goldLabel = nullptr;
    engine::Node* _goldCapacityLabel = nullptr;
    engine::Node* _elixirLabel = nullptr;
    engine::Node* _elixirCapacityLabel = nullptr;
    engine::Node* _gemsLabel = nullptr;
    engine::Node* _goldBar = nullptr;
    engine::Node* _elixirBar = nullptr;
    engine::Node* _experienceBar = nullptr;
    engine::Node* _timeLabel = nullptr;
    engine::Node* _hintLabel = nullptr;
    engine::Node* _timeTitle = nullptr;
    engine::MenuItem* _findNextButton = nullptr;
    engine::Node* _starFrame = nullptr;
    engine::Node* _lootGoldLabel = nullptr;
    engine::Node* _lootElixirLabel = nullptr;
    engine::Node* _winTrophiesLabel = nullptr;
    engine::Node* _loseTrophiesLabel = nullptr;
    engine::Node* _defenderName = nullptr;
    StarRow _stars;
    engine::Node* _destructionLabel = nullptr;
    engine::Node* _defenderLevelLabel = nullptr;
    engine::Node* _elixirIcon = nullptr;
    engine::Node* _goldIcon = nullptr;

    bool _barScrolls = false;
    float _iconScale = 1;
    std::string _countFont;
    std::vector<TroopButton> _buttons;
    int _selected = -1;
    /// What a resource's label shows while it counts, and the newest amount that it ends on.
    struct ShownAmount {
        long long value = 0;
        int newest = 0;
    };
    ShownAmount _shownGold;
    ShownAmount _shownElixir;
    int _goldCapacity = 0;
    int _elixirCapacity = 0;
    int _countdown = 0;
    BattleClock _clock{*this};
    bool _fighting = false;
    int _starsWon = 0;
};

}  // namespace kro::Game::UI
