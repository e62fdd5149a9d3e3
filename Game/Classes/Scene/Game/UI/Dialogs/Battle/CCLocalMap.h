#pragma once

#include <map>
#include <memory>
#include <string>

#include "Engine/Nodes/MenuItem.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/View.h"

namespace kro::Game::UI {

/// The single-player campaign in the battle dialog: a tall map with a button for each mission, its name, lock and
/// stars. A tap selects a mission and shows its loot; the attack button starts it.
class CCLocalMap : public View {
public:
    void onEnter() override;
    const char* className() const override { return "CCLocalMap"; }

    /// The battle dialog hands these over before the map enters the scene.
    void setRewardNodes(engine::Node* box, engine::Node* gold, engine::Node* elixir) {
        _rewardBox = box;
        _goldLabel = gold;
        _elixirLabel = elixir;
    }
    engine::Size getMapSize() const;
    engine::Point getFocusPoint() const { return _focus; }

    static bool isUnlock(const std::shared_ptr<Model::Data::Npcs>& mission);
    engine::MenuItem* selectedButton() const { return _selectedButton; }

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void InitBtnMap();
    void drawBtn(const std::string& key);
    void SelectedBtn(const std::string& key);
    void CalcFocusPoint(const std::string& key);
    void OnBtnNpc(engine::Object* sender);
    void OnBtnBattle(engine::Object* sender);

    engine::Node* _picture = nullptr;
    engine::Node* _batchStatic = nullptr;
    engine::MenuItem* _battleButton = nullptr;
    engine::Node* _rewardBox = nullptr;
    engine::Node* _goldLabel = nullptr;
    engine::Node* _elixirLabel = nullptr;
    std::map<std::string, engine::MenuItem*> _buttons;
    engine::MenuItem* _selectedButton = nullptr;
    engine::Point _focus{};
};

}  // namespace kro::Game::UI
