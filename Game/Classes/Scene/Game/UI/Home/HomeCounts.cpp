/*
 * Counts the entries behind two home badges by scanning the model's lists anew on each call, so
 * nothing is cached here and a caller has to ask again after a change.
 */
#include "Scene/Game/UI/Home/HomeCounts.h"

#include <algorithm>

#include "Model/GameModel.h"

namespace kro::Game::UI::HomeCounts {

using Model::Data::TaskStatus;
using Model::Data::TaskType;

int numTaskUnfinished() {
    const auto& tasks = Model::GameModel::sharedInstance()->tasks().list();
    return static_cast<int>(std::ranges::count_if(tasks, [](const Model::Data::CDataTask& task) {
        return task.isQuest() || (task.type == TaskType::Errand && task.status == TaskStatus::Accepted);
    }));
}

int numAchivementOwned() {
    // Levels run from 0 to 2. The first one reached but not rewarded ends the search, so an
    // achievement with two such levels still adds 1.
    constexpr int kLevels = 3;
    const auto& achievements = Model::GameModel::sharedInstance()->achievements().list();
    return static_cast<int>(std::ranges::count_if(achievements, [](const Model::Data::Achievement& achievement) {
        for (int level = 0; level < kLevels; ++level) {
            const Model::Data::SubAchievement& stage = achievement.GetSubAchievement(level);
            if (stage.reached && !stage.rewarded)
                return true;
        }
        return false;
    }));
}

}  // namespace kro::Game::UI::HomeCounts
