/*
 * Handles what the player earns and changes: tasks, achievements, gem mileage, awards, magic
 * stones, the name and the referral code. Some changes are made locally before the request is
 * sent, as with a task's status, an achievement's reward and the stones, while task rewards,
 * mileage awards and mail awards wait for the reply. Several reply handlers read the paired
 * request to learn what was asked. Awards end up in the local village, whose own methods apply
 * them.
 */
#include <algorithm>

#include "Around/Bridge/CSysUtil.h"
#include "Model/CDataManager.h"
#include "Model/Config/Arithmetic.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {

using Around::Jni::CSysUtil;

namespace {

template <class Request>
Request aboutTask(const std::string& userId, int taskId) {
    Request request;
    request.set_user_id(userId);
    request.set_task_id(taskId);
    return request;
}

template <class Request>
Request aboutStone(int id, int level) {
    Request request;
    request.set_id(id);
    request.set_level(level);
    return request;
}

}  // namespace

// Only a magic stone uses the level; other awards are passed on without it.
void CDataManager::PresentGameAward(int type, int id, int level, int amount) {
    if (type == DataAward::kMagicStone)
        _localVillage.MagicStone_Present(id, level, amount);
    else
        presentReward(type, id, amount);
}

// The type decides whether the id names a resource or a troop. An award of another type is passed
// over without a warning.
void CDataManager::presentReward(int type, int id, int amount) {
    if (type == DataAward::kResource)
        _localVillage.PresentResources(gGetModelResourceType(id), amount);
    else if (type == DataAward::kTroop)
        _localVillage.PresentCharacters(id, amount);
}

bool CDataManager::CurrentTask(const std::string& userId) {
    return sendForUser<ReqCurrentTask>(FrameType::CurrentTask, userId);
}

bool CDataManager::OnCurrentTask(const Reply& reply) {
    return whenAccepted<ResCurrentTask>(reply, [&](const ResCurrentTask& current) {
        // The reply replaces the whole list, so a task that it leaves out is gone.
        _tasks.ClearTasks();
        for (const TaskInfo& task : current.tasks())
            _tasks.AddTask(task);
    });
}

bool CDataManager::AcceptTask(const std::string& userId, int taskId) {
    CDataTask* task = _tasks.GetTask(taskId);
    // Only an offered task can be accepted. The status changes before the request is sent, so a
    // second call for the same task returns false and sends nothing.
    if (!task || task->status != TaskStatus::Offered)
        return false;
    task->status = TaskStatus::Accepted;
    _tasks.TriggerEvent_TaskAccepted(task->type, taskId);
    return send(FrameType::TaskReceive, aboutTask<ReqTaskReceive>(userId, taskId));
}

// A list that arrived while the request was under way has put the status back, so it is set once more.
template <class Request>
CDataTask* CDataManager::confirmTask(const Reply& reply, TaskStatus status) {
    // The result is null when the request cannot be read, or when its task is no longer in the
    // list.
    const auto request = reply.request<Request>();
    CDataTask* task = request ? _tasks.GetTask(request->task_id()) : nullptr;
    if (task)
        task->status = status;
    return task;
}

bool CDataManager::OnAcceptTask(const Reply& reply) {
    // Without a request, an accepted result is enough. With one, its task must still be found, or
    // the reply counts as not handled.
    return accepted(reply) && (!reply.hasRequest() || confirmTask<ReqTaskReceive>(reply, TaskStatus::Accepted));
}

bool CDataManager::UpdateTask(const std::string& userId) {
    return sendForUser<ReqTaskUpdate>(FrameType::TaskUpdate, userId);
}

bool CDataManager::OnUpdateTask(const Reply& reply) {
    return whenAccepted<ResTaskUpdate>(reply, [&](const ResTaskUpdate& update) {
        for (const int id : update.task_id()) {
            // An id that is not in the list is skipped. Completed is the status that ClaimTask
            // asks for.
            if (CDataTask* task = _tasks.GetTask(id)) {
                task->status = TaskStatus::Completed;
                _tasks.TriggerEvent_TaskCompleted(task->type, id);
            }
        }
    });
}

bool CDataManager::ClaimTask(const std::string& userId, int taskId) {
    CDataTask* task = _tasks.GetTask(taskId);
    if (!task || task->status != TaskStatus::Completed)
        return false;
    // Set at once, which blocks a second claim while this one is under way. The rewards are given
    // only in OnClaimTask.
    task->status = TaskStatus::Claimed;
    return send(FrameType::TaskClaim, aboutTask<ReqTaskClaim>(userId, taskId));
}

bool CDataManager::OnClaimTask(const Reply& reply) {
    if (!accepted(reply))
        return false;
    // Without a request the task is unknown, so there are no rewards to look up, and the reply
    // still counts as handled.
    if (!reply.hasRequest())
        return true;
    const CDataTask* task = confirmTask<ReqTaskClaim>(reply, TaskStatus::Claimed);
    if (!task || !task->dueRewards())
        return false;

    for (const TaskReward& reward : *task->dueRewards())
        presentReward(reward.type, reward.id, reward.amount);
    _tasks.TriggerEvent_TaskClaimed(task->type, task->id);
    // After a quest, the list is asked for again, and OnCurrentTask refills _tasks from the
    // answer.
    if (task->isQuest())
        CurrentTask(_accountId);
    return true;
}

bool CDataManager::Achievement(const std::string& userId) {
    return sendForUser<ReqAchievement>(FrameType::Achievement, userId);
}

bool CDataManager::OnAchievement(const Reply& reply) {
    const bool handled = whenAccepted<ResAchievement>(reply, [&](const ResAchievement& progress) {
        for (const kro::Achievement& state : progress.achievements())
            _achievements.UpdateAchievement(state.achievement_id(), state.current_value(), state.rewarded() != 0);
    });
    // Posted once, after the whole list is in, rather than for each achievement.
    if (handled)
        post(NOTIFY_ACHIEVEMENT_ARRIVED);
    return handled;
}

bool CDataManager::AchievementReward(int achievementId) {
    int exp = 0;
    int gems = 0;
    // The steps run from left to right and stop at the first failure. Reward fills in exp and
    // gems, so it has to come first. ChangeExp is skipped for 0 exp, while ChangeResource is
    // called even for 0 gems: with 0 exp and 5 gems, only Reward and ChangeResource run.
    if (!_achievements.Reward(achievementId, exp, gems) || (exp != 0 && !_localVillage.ChangeExp(exp)) ||
        !_localVillage.ChangeResource(Model::ResourceType::Gems, gems))
        return false;
    ReqAchievementReward request;
    request.set_achievement_id(achievementId);
    return send(FrameType::AchievementReward, request);
}

bool CDataManager::OnAchievementReward(const Reply& reply) {
    // This only checks the reply, since AchievementReward has already given the exp and the gems.
    return accepted(reply) && wellFormed<ResAchievementReward>(reply);
}

bool CDataManager::GemMileageConfig() {
    return send(FrameType::GemMileageConfig, ReqGemMileageConfig());
}

bool CDataManager::OnGemMileageConfig(const Reply& reply) {
    const bool handled = whenAccepted<ResGemMileageConfig>(
        reply, [&](const ResGemMileageConfig& table) { _localVillage.setGemMileageConfig(table); });
    // The next link of the chain that GemMileageConfig starts: the table is stored first, and then
    // the player's mileage is asked for.
    if (handled)
        UserGemMileage(_accountId);
    return handled;
}

bool CDataManager::UserGemMileage(const std::string& userId) {
    return sendForUser<ReqUserGemMileage>(FrameType::UserGemMileage, userId);
}

bool CDataManager::OnUserMileage(const Reply& reply) {
    return whenAccepted<ResUserGemMileage>(
        reply, [&](const ResUserGemMileage& mileage) { _localVillage.setUserMileage(mileage); });
}

bool CDataManager::ClaimGemMileage(int level) {
    ReqClaimGemMileageAward request;
    request.set_level(level);
    return send(FrameType::ClaimGemMileageAward, request);
}

// The award is applied here; ClaimGemMileage changes nothing locally.
bool CDataManager::OnClaimGemMileage(const Reply& reply) {
    return whenAccepted<ResClaimGemMileageAward>(
        reply, [&](const ResClaimGemMileageAward& claim) { _localVillage.gotAward(claim); });
}

bool CDataManager::ReceiveAwards(int type, const std::string& ticket) {
    ReqReceiveAwards request;
    request.set_type(type);
    request.set_ticket(ticket);
    return send(FrameType::ReceiveAwards, request);
}

bool CDataManager::OnReceiveAwards(const Reply& reply) {
    // A mail names its promotion by the start that all of its codes share.
    constexpr std::size_t kTicketPrefixLength = 2;

    return whenAccepted<ResReceiveAwards>(reply, [&](const ResReceiveAwards& received) {
        for (const GameAward& award : received.awards())
            PresentGameAward(award.type(), award.id(), award.level(), award.amount());

        // The awards are in by now. A request that is missing or cannot be read only means that no
        // mail is removed.
        const auto request = reply.request<ReqReceiveAwards>();
        if (!request)
            return;
        // A ticket such as "AB1234" gives "AB", and the first mail whose msg_attr is exactly "AB"
        // is erased; a later one with the same text stays. A ticket of a single character is taken
        // whole.
        const std::string prefix = request->ticket().substr(0, kTicketPrefixLength);
        if (const auto mail = std::ranges::find(_inbox, prefix, &InboxItem::msg_attr); mail != _inbox.end())
            _inbox.erase(mail);
    });
}

bool CDataManager::MagicStone_Buy(int id, int level, int amount) {
    auto request = aboutStone<ReqBuyMagicStone>(id, level);
    request.set_amount(amount);
    // The village goes first, and the request is sent only if it accepts the purchase. Merging,
    // embedding and removing keep the same order.
    return _localVillage.MagicStone_Buy(id, level, amount) && send(FrameType::BuyMagicStone, request);
}

bool CDataManager::MagicStone_Merge(int id, int level) {
    return _localVillage.MagicStone_Merge(id, level) &&
           send(FrameType::MergeMagicStone, aboutStone<ReqMergeMagicStone>(id, level));
}

bool CDataManager::OnMagicStoneMerge(const Reply& reply) {
    return whenAccepted<ResMergeMagicStone>(reply, [&](const ResMergeMagicStone& merge) {
        // The reply carries the outcome of the merge in succ(), apart from its result code, and
        // the village is told of it either way.
        return _localVillage.OnMagicStoneMerge(merge.succ(), merge.id(), merge.level());
    });
}

bool CDataManager::MagicStone_Embed(int id, int level, int buildingId) {
    auto request = aboutStone<ReqEmbedMagicStone>(id, level);
    request.set_target(buildingId);
    return _localVillage.MagicStone_Embed(id, level, buildingId) && send(FrameType::EmbedMagicStone, request);
}

bool CDataManager::MagicStone_Remove(int buildingId) {
    ReqRemoveMagicStone request;
    request.set_target(buildingId);
    return _localVillage.MagicStone_Remove(buildingId) && send(FrameType::RemoveMagicStone, request);
}

// It is meant that the village keeps the name even if the server refuses it.
bool CDataManager::SetUserNick(const std::string& name) {
    CSysUtil::TCAgentEvent("G_SetUserNick", "Call");
    _localVillage.setUserName(name);
    ReqUserSetName request;
    request.set_user_name(name);
    return send(FrameType::UserSetName, request);
}

bool CDataManager::OnSetName(const Reply& reply) {
    CSysUtil::TCAgentEvent("G_SetUserNick_R", std::to_string(reply.result()));
    // A refused name leaves the count of renames as it was.
    if (reply.succeeded())
        _localVillage.setRenameCount(saturatingAdd(_localVillage.renameCount(), 1));
    // Posted for a refusal too. The name is read from the village, so it is the one stored there
    // even if the server refused it.
    post(NOTIFY_SETUSERNICK_RESULT,
         {{PARAMETER_RESULT_INT, reply.result()}, {PARAMETER_NICKNAME, _localVillage.userName()}});
    // A refusal counts as handled, since the event has reported it. After a success the body is
    // read as ResNewbieFinish, the same message that OnNewbieFinish uses, and its gifts are
    // presented.
    return !reply.succeeded() || presentNewbieAwards(reply, "OnSetName award");
}

bool CDataManager::NewbieFinish(const std::string& userId) {
    CSysUtil::TCAgentEvent("G_NewbieFinish", "Call");
    return sendForUser<ReqNewbieFinish>(FrameType::NewbieFinish, userId);
}

bool CDataManager::OnNewbieFinish(const Reply& reply) {
    CSysUtil::TCAgentEvent("G_NewbieFinish_R", std::to_string(reply.result()));
    // A refused reply gives no gifts, and the task list is asked for only once they have been
    // presented.
    if (!accepted(reply) || !presentNewbieAwards(reply, "NewbieAward"))
        return false;
    CurrentTask(_accountId);
    return true;
}

bool CDataManager::presentNewbieAwards(const Reply& reply, const char* logLabel) {
    return withBody<ResNewbieFinish>(reply, [&](const ResNewbieFinish& gifts) {
        LOG("%s size:%d", logLabel, gifts.award_size());
        for (const NewbieAward& award : gifts.award())
            presentReward(award.award_type(), award.award_id(), award.award_amount());
    });
}

bool CDataManager::EnterRefererCode(const std::string& code) {
    ReqEnterRefcode request;
    request.set_refcode(code);
    return send(FrameType::EnterRefcode, request);
}

// The accepted code is the one that was sent, whatever its dialog shows by now, or whether it is still open.
bool CDataManager::OnRefCode(const Reply& reply) {
    if (reply.succeeded()) {
        _referral.status = 1;
        // The status is set even if the request cannot be read; referer then keeps its previous
        // value.
        if (const auto request = reply.request<ReqEnterRefcode>())
            _referral.referer = request->refcode();
    }
    // Listeners get the result either way, so a refusal counts as handled too.
    post(NOTIFY_REFCODE_RESULT, {{PARAMETER_RESULT_INT, reply.result()}});
    return true;
}

}  // namespace kro::Game::Model::Data
