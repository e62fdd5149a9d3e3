#pragma once

#include <map>
#include <vector>

#include "Model/Snapshots/DataAward.h"
#include "Protocols/gameModel.pb.h"

namespace kro::Game::Model {

/// What the current battle has yielded so far.
struct BattleData {
    int result_gold() const { return resultGold; }
    int result_elixir() const { return resultElixir; }
    int result_darkelixir() const { return resultDarkElixir; }
    int result_trophies() const { return resultTrophies; }
    int result_stars() const { return resultStars; }
    int result_destroyed() const { return resultDestroyed; }
    const std::vector<Data::CharacterInfo>& result_characters() const { return resultCharacters; }

    void add_result_characters(const Data::CharacterInfo& used) { resultCharacters.push_back(used); }
    void clear_result_characters() { resultCharacters.clear(); }
    void add_result_award(int type, int id, int level, int amount) { awards.push_back({type, id, level, amount}); }
    void clear_result_awards() { awards.clear(); }

    /// Counts one more destroyed building, and gives the new percentage.
    int add_result_destroyedbuilding();

    /// Each star is given once.
    void add_result_star_townhall() { giveStar(starTownHall); }
    void add_result_star_destroyed50() { giveStar(starDestroyed50); }
    void add_result_star_destroyed100() { giveStar(starDestroyed100); }

    /// Sets `resultTrophies`: a third of the win for each star, or the loss when units were used and no star won.
    void calcTrophies();

    void clear() { *this = {}; }

    int battleId = 0;
    int winTrophies = 0;
    int loseTrophies = 0;
    /// The troops and spells used, one entry for each type.
    std::vector<Data::CharacterInfo> resultCharacters;
    int resultGold = 0;
    int resultElixir = 0;
    int resultDarkElixir = 0;
    int resultTrophies = 0;
    int resultStars = 0;
    /// In percent.
    int resultDestroyed = 0;
    /// The opponent's buildings that count for the percentage.
    int buildingTotal = 0;
    int buildingsDestroyed = 0;
    bool starTownHall = false;
    bool starDestroyed50 = false;
    bool starDestroyed100 = false;
    std::vector<Data::DataAward> awards;

private:
    void giveStar(bool& given);
};

/// One of the opponent's buildings under attack.
struct HitBuilding {
    Data::BuildingInfo info;
    /// The destroyed share of its hit points, from 0 to 1.
    float damage = 0;
    /// The share of that which has not yet been turned into loot.
    float pendingDamage = 0;
    /// What has been taken of each stored resource.
    std::map<Data::ResourceType, int> looted;
};

}  // namespace kro::Game::Model
