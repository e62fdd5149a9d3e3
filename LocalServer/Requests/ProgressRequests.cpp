/*
 * Serves the three ways in which a player's progress pays: tasks, achievements and gem mileage.
 * Task handlers pass the work on to the task rules. Achievements and mileage share one scheme: a
 * sorted table of thresholds gives the number of levels reached, the stored player keeps the
 * number claimed, and a claim needs the first to exceed the second. They differ in that an
 * achievement claim jumps to the highest level reached, while mileage is claimed level by level.
 */
#include "LocalServer/Requests/Router.h"
#include "LocalServer/Rules/Tasks.h"

namespace kro::Server {

namespace {

struct MileageLevel {
    int gems;
    Award award;
};

// Award takes the count before the level, the reverse of the parameters here: stones(kBlue, 4, 2)
// is two blue stones of level 4.
constexpr Award stones(StoneColour colour, int level, int count) {
    return {Award::kStone, colour, count, level};
}

// The gems must rise from entry to entry, since the levels reached are found by binary search. A
// level's number is its index plus one, and the stored number of claimed levels refers to these
// positions, so entries cannot be reordered or inserted without shifting what players have
// claimed.
constexpr std::array kMileageLevels{
    MileageLevel{50, stones(kRed, 1, 1)},      MileageLevel{120, stones(kBlue, 1, 1)},
    MileageLevel{250, stones(kPurple, 1, 1)},  MileageLevel{450, stones(kRed, 2, 1)},
    MileageLevel{750, stones(kBlue, 2, 1)},    MileageLevel{1200, stones(kPurple, 2, 1)},
    MileageLevel{1800, stones(kRed, 3, 1)},    MileageLevel{2600, stones(kBlue, 3, 1)},
    MileageLevel{3600, stones(kPurple, 3, 1)}, MileageLevel{5000, stones(kBlue, 4, 2)},
};

ResCurrentTask tasks(Village& me, const ReqCurrentTask&) {
    ResCurrentTask reply;
    for (const TaskInfo& task : handOverTasks(me))
        *reply.add_tasks() = task;
    return reply;
}

ResTaskUpdate completedTasks(Village& me, const ReqTaskUpdate&) {
    ResTaskUpdate reply;
    // Only the ids of tasks in the Completed state go out; tasks in other states are left out.
    for (const TaskInfo& task : currentTasks(me)) {
        if (task.status() == static_cast<int>(TaskStatus::Completed))
            reply.add_task_id(task.task_id());
    }
    return reply;
}

void accept(Village& me, const ReqTaskReceive& request) {
    acceptTask(me, request.task_id());
}

void claim(Village& me, const ReqTaskClaim& request) {
    claimTask(me, request.task_id());
}

// Counts the levels whose threshold is at or below the player's value, which needs levels sorted
// by count. With thresholds 10, 50 and 100, a value of 50 gives 2 and a value of 9 gives 0.
int levelsReached(const Village& me, int id, const std::vector<AchievementLevel>& levels) {
    return static_cast<int>(std::ranges::upper_bound(levels, me.achieved(id), {}, &AchievementLevel::count) -
                            levels.begin());
}

ResAchievement achievements(Village& me, const ReqAchievement&) {
    ResAchievement reply;
    for (const auto& [id, levels] : me.world.tables.achievements) {
        if (levels.empty())
            continue;
        const int claimed = valueAt(me.player.achievement_levels_claimed(), id);
        Achievement& achievement = *reply.add_achievements();
        achievement.set_achievement_id(id);
        achievement.set_current_value(me.achieved(id));
        // Rewarded means that something was claimed and nothing reached is still waiting. With 2
        // claimed it is 1 while 2 are reached and falls back to 0 at the third; with none claimed
        // it is 0 even if none is reached.
        achievement.set_rewarded(claimed > 0 && claimed >= levelsReached(me, id, levels) ? 1 : 0);
    }
    return reply;
}

/// Only the highest level reached pays; any below it that were not claimed lapse.
ResAchievementReward claimAchievement(Village& me, const ReqAchievementReward& request) {
    const int id = request.achievement_id();
    const auto& levels = found(lookUp(me.world.tables.achievements, id), "no such achievement");
    const int reached = levelsReached(me, id, levels);
    int& claimed = (*me.player.mutable_achievement_levels_claimed())[id];
    // This also guards the index below: reached is above a claimed count that starts at 0, so it
    // is at least 1.
    require(reached > claimed, Result::NotAllowed, "there is no level to claim");
    claimed = reached;

    // With 1 claimed and 3 reached, the entry at index 2 pays and claimed becomes 3.
    const AchievementLevel& level = levels[static_cast<std::size_t>(reached - 1)];
    me.gainExperience(level.experience);
    me.gain(kGems, level.gems);
    ResAchievementReward reply;
    reply.set_exp(level.experience);
    reply.set_gems(level.gems);
    return reply;
}

int mileageLevelsReached(const Village& me) {
    const auto next = std::ranges::upper_bound(kMileageLevels, me.player.mileage(), {}, &MileageLevel::gems);
    return static_cast<int>(next - kMileageLevels.begin());
}

ResGemMileageConfig mileageTable(Village&, const ReqGemMileageConfig&) {
    ResGemMileageConfig reply;
    for (const MileageLevel& level : kMileageLevels) {
        GemMileageConfig& config = *reply.add_configs();
        // The entry has already been added, so the size is its level number, starting at 1.
        config.set_level(reply.configs_size());
        config.set_amount(level.gems);
        *config.add_awards() = gameAwardOf(level.award);
    }
    return reply;
}

ResUserGemMileage mileage(Village& me, const ReqUserGemMileage&) {
    const int reached = mileageLevelsReached(me);
    ResUserGemMileage reply;
    reply.set_amount(me.player.mileage());
    reply.set_next_level(reached + 1);
    // Names the lowest unclaimed level and stays unset when none waits. A mileage of 300 reaches 3
    // levels; with 1 claimed, the reply says next level 4 and level 2 to claim.
    if (reached > me.player.mileage_levels_claimed())
        reply.set_need_claim_level(me.player.mileage_levels_claimed() + 1);
    return reply;
}

ResClaimGemMileageAward claimMileage(Village& me, const ReqClaimGemMileageAward& request) {
    const int claimed = me.player.mileage_levels_claimed();
    // Levels are claimed strictly in order, so a repeated request no longer matches. As claimed is
    // below the number reached, it is also a valid index: with 1 claimed, level 2 is at index 1.
    require(request.level() == claimed + 1 && claimed < mileageLevelsReached(me), Result::NotAllowed,
            "that level cannot be claimed");
    const Award& award = kMileageLevels[static_cast<std::size_t>(claimed)].award;
    me.grant(award);
    me.player.set_mileage_levels_claimed(claimed + 1);

    ResClaimGemMileageAward reply;
    reply.set_result(0);
    *reply.add_claimed_award() = gameAwardOf(award);
    return reply;
}

}  // namespace

void routeProgressRequests(Router& router) {
    router.on(FrameType::CurrentTask, tasks);
    router.on(FrameType::TaskUpdate, completedTasks);
    router.on(FrameType::TaskReceive, accept);
    router.on(FrameType::TaskClaim, claim);
    router.on(FrameType::Achievement, achievements);
    router.on(FrameType::AchievementReward, claimAchievement);
    router.on(FrameType::GemMileageConfig, mileageTable);
    router.on(FrameType::UserGemMileage, mileage);
    router.on(FrameType::ClaimGemMileageAward, claimMileage);
}

}  // namespace kro::Server
