#pragma once

#include <map>
#include <string>
#include <vector>

namespace kro {
class FptNode;
}

namespace kro::Game::Model {

/// The experience that finishing each level of a building gives, from "exp_buildings.json".
class ExpPointConfig {
public:
    void initialize(const FptNode& root);
    int levelExpPointsBuildings(const std::string& name, int level) const;

private:
    std::map<std::string, std::vector<int>> _points;
};

}  // namespace kro::Game::Model
