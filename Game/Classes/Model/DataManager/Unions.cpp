/*
 * Runs the player's union: founding, joining, leaving, members, settings and wars. The request
 * methods fill a message and send it; the handlers take the reply, update _union or _war where
 * needed and post the outcome. Founding, joining and being admitted all pass through enterUnion,
 * which records the id and asks for the union's details. OnUnionInfo then stores those details if
 * they still belong to the current union. Several handlers read the original request back from the
 * reply to learn which union it concerned.
 */
#include "Engine/Base/Log.h"
#include "Model/CDataManager.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {
namespace {

constexpr int kFoundingFee = 200'000;
// Belongs to change_type in a membership change. kApprove is 0 as well but belongs to the status
// of a join request, so the two do not stand for each other.
constexpr int kAdmitted = 0;
constexpr int kApprove = 0;
constexpr int kRefuse = 1;

// Works for messages whose union field is called id. Requests that name it union_id have to fill
// it in themselves.
template <class Request>
Request aboutUnion(const std::string& unionId) {
    Request request;
    request.set_id(unionId);
    return request;
}

// Picks the side of the war that is not unionId: if A attacks B, A gets B's id, name and flag, and
// B gets A's. If unionId is on neither side, the result is a default record.
ENEMY_INFO enemyOf(const std::string& unionId, const ResUnionWarInfo& war) {
    if (unionId == war.attack_union_id())
        return {war.defend_union_id(), war.defend_union_name(), war.defend_union_flag()};
    if (unionId == war.defend_union_id())
        return {war.attack_union_id(), war.attack_union_name(), war.attack_union_flag()};
    engine::log::warning("error! OnUnionWarNotify() - self unionId isn't in battle list");
    return {};
}

}  // namespace

void CDataManager::enterUnion(const std::string& unionId, int memberType) {
    // The id must be set before the details arrive, since OnUnionInfo drops an answer whose id
    // differs from _union.id.
    _union.id = unionId;
    _union.memberType = memberType;
    Union_Info(unionId);
}

bool CDataManager::Union_Info(const std::string& unionId) {
    return send(FrameType::UnionInfo, aboutUnion<ReqUnionInfo>(unionId));
}

bool CDataManager::OnUnionInfo(const Reply& reply) {
    return whenAccepted<ResUnionInfo>(reply, [&](const ResUnionInfo& answer) {
        const UnionInfo& info = answer.info();
        // Details of another union, or a late answer after a change of union, must not overwrite
        // the player's own.
        if (info.id() != _union.id)
            return;
        _union.flag = info.flag();
        _union.info = info;
        TriggerEvent_UnionFreshIcon(info.flag(), info.name());
    });
}

int CDataManager::TriggerEvent_UnionFreshIcon(int flag, const std::string& name) {
    // The posted number is one above the flag, so flag 3 goes out as 4.
    return post(NOTIFY_FRESH_ICON, {{PARAMETER_RESULT_INT, saturatingAdd(flag, 1)}, {PARAMETER_NICKNAME, name}});
}

bool CDataManager::Union_Members(const std::string& unionId) {
    return send(FrameType::UnionMembers, aboutUnion<ReqUnionMembers>(unionId));
}

bool CDataManager::OnUnionMembers(const Reply& reply) {
    return whenAccepted<ResUnionMembers>(reply, [&](const ResUnionMembers& members) {
        // The answer is cached only if the request was for the player's own union, but the
        // notification goes out for other unions as well.
        const auto request = reply.request<ReqUnionMembers>();
        if (request && request->id() == _union.id)
            _union.members = members;
        post(NOTIFY_UNION_MEMBERS_ARRIVED, {{PARAMETER_RESULT_INT, 0}, {PARAMETER_UNION_RESMEMBERS, members}});
    });
}

bool CDataManager::Union_Create(const std::string& name, const std::string& description, int flag, int type,
                                int minTrophies) {
    // This only checks the gold. Nothing is taken until the server has accepted, so a refusal
    // needs no refund.
    if (!_localVillage.IsResourceEnough(Model::ResourceType::Gold, kFoundingFee))
        return false;
    ReqCreateUnion request;
    request.set_name(name);
    request.set_desc(description);
    request.set_flag(flag);
    request.set_type(type);
    request.set_min_trophy(minTrophies);
    return send(FrameType::CreateUnion, request);
}

bool CDataManager::OnUnionCreate(const Reply& reply) {
    if (reply.succeeded() && reply.hasBody()) {
        // The server has charged the fee, whatever its answer turns out to hold.
        if (!_localVillage.ChangeResource(Model::ResourceType::Gold, -kFoundingFee))
            return false;
        const auto founded = reply.body<ResCreateUnion>();
        if (!founded)
            return false;
        // The flag comes from the request and stands until OnUnionInfo brings the server's. If the
        // request cannot be read, the default message supplies the flag.
        _union.flag = reply.request<ReqCreateUnion>().value_or(ReqCreateUnion()).flag();
        enterUnion(founded->id(), DataUnion::kLeader);
    }
    // A refusal skips the block above and is reported here with its own result.
    post(NOTIFY_UNION_CREATE_RESULT, {{PARAMETER_RESULT_INT, reply.result()}});
    return true;
}

bool CDataManager::Union_Search(const std::string& keyword) {
    ReqSearchUnion request;
    request.set_kw(keyword);
    return send(FrameType::SearchUnion, request);
}

bool CDataManager::OnUnionSearch(const Reply& reply) {
    return whenAccepted<ResSearchUnion>(reply, [&](const ResSearchUnion& matches) {
        post(NOTIFY_UNION_SEARCH_RESULT, {{PARAMETER_RESULT_INT, 0}, {PARAMETER_UNION_RESSEARCH, matches}});
    });
}

bool CDataManager::Union_Join(const std::string& unionId) {
    return send(FrameType::JoinUnion, aboutUnion<ReqJoinUnion>(unionId));
}

bool CDataManager::OnUnionJoin(const Reply& reply) {
    const auto request = reply.request<ReqJoinUnion>();
    // The union id comes from the request that the reply answers. Without a readable one the
    // result is still posted, but no union is entered.
    if (reply.succeeded() && request)
        enterUnion(request->id(), DataUnion::kMember);
    post(NOTIFY_UNION_JOIN_RESULT, {{PARAMETER_RESULT_INT, reply.result()}});
    return true;
}

bool CDataManager::Union_ApproveJoinRequest(const std::string& unionId, const std::string& userId, int status) {
    ReqApproveJoinRequest request;
    request.set_union_id(unionId);
    request.set_user_id(userId);
    request.set_status(status);
    return send(FrameType::ApproveJoinRequest, request);
}

bool CDataManager::Union_ApproveJoinRequest(const std::string& userId, bool approve) {
    // Without a union of one's own there is no id to send, so nothing goes out and the call gives
    // false.
    return !_union.id.empty() && Union_ApproveJoinRequest(_union.id, userId, approve ? kApprove : kRefuse);
}

bool CDataManager::Union_Quit(const std::string& unionId) {
    return send(FrameType::QuitUnion, aboutUnion<ReqQuitUnion>(unionId));
}

bool CDataManager::OnUnionQuit(const Reply& reply) {
    if (!accepted(reply))
        return false;
    _union.Clear();
    return post(NOTIFY_UNION_BE_REMOVED) == 0;
}

bool CDataManager::Union_ChangeMember(const std::string& unionId, const std::string& userId, int changeType) {
    ReqChangeUnionMember request;
    request.set_union_id(unionId);
    request.set_user_id(userId);
    request.set_change_type(changeType);
    return send(FrameType::ChangeUnionMember, request);
}

// It is meant that being removed leaves the record until the village is next loaded.
bool CDataManager::OnUnionChange(const Reply& reply) {
    return whenAccepted<ResUnionMembershipChange>(reply, [&](const ResUnionMembershipChange& change) {
        if (change.change_type() == kAdmitted)
            enterUnion(change.union_id(), DataUnion::kMember);
        else
            post(NOTIFY_UNION_BE_REMOVED);
    });
}

bool CDataManager::Union_SetInfo(const std::string& unionId, const std::string& description, int type) {
    auto request = aboutUnion<ReqSetUnionInfo>(unionId);
    request.set_desc(description);
    request.set_type(type);
    return send(FrameType::SetUnionInfo, request);
}

bool CDataManager::OnUnionSetInfo(const Reply& reply) {
    if (!accepted(reply))
        return false;
    // The new settings are not copied from the request; the details are fetched again, and
    // OnUnionInfo stores them.
    if (const auto request = reply.request<ReqSetUnionInfo>())
        Union_Info(request->id());
    return true;
}

bool CDataManager::Union_Attack(const std::string& ownUnionId, const std::string& enemyUnionId) {
    ReqStartUnionWar request;
    request.set_my_union_id(ownUnionId);
    request.set_enemy_union_id(enemyUnionId);
    return send(FrameType::StartUnionWar, request);
}

bool CDataManager::OnUnionAttack(const Reply& reply) {
    return whenAccepted<ResStartUnionWar>(reply, [&](const ResStartUnionWar& answer) {
        // The posted result is the status inside the body, not the result of the reply itself.
        post(NOTIFY_UNION_ATTACK_RESULT,
             {{PARAMETER_RESULT_INT, answer.status()}, {PARAMETER_MESSAGE_DETAIL, answer.message()}});
    });
}

bool CDataManager::Union_EnemyStates(const std::string& unionId) {
    ReqUnionMemberStatus request;
    request.set_union_id(unionId);
    return send(FrameType::UnionMemberStatus, request);
}

bool CDataManager::OnUnionTargets(const Reply& reply) {
    return whenAccepted<ResUnionMemberStatus>(reply, [&](const ResUnionMemberStatus& targets) {
        post(NOTIFY_UNION_ENEMY_STATUS, {{PARAMETER_RESULT_INT, 0}, {PARAMETER_UNION_RESMEMBERS, targets}});
    });
}

bool CDataManager::UnionWarInfo(const std::string& warId) {
    ReqUnionWarInfo request;
    request.set_war_id(warId);
    return send(FrameType::UnionWarInfo, request);
}

bool CDataManager::OnUnionWarNotify(const Reply& reply) {
    return withBody<ResUnionWarInfo>(reply, [&](const ResUnionWarInfo& war) {
        // The war's times are on the server's clock. They are converted before they are stored, so
        // unionWarEndTime gives a local time.
        const ServerTime serverTime(reply.serverTime());
        _localVillage.unionWar().startTime = serverTime.toLocal(war.start_time());
        _localVillage.unionWar().endTime = serverTime.toLocal(war.end_time());
        _war.enemy = enemyOf(_union.id, war);

        // It is meant that this compares the server's time with ours.
        if (war.start_time() >= localNow()) {
            // The times and the enemy are already stored by now; just the attacking state and its
            // notification are held back. With a local time of 1000, a start of 1000 stops here
            // and 999 goes on.
            engine::log::info("error! OnUnionWarNotify() - unexcept time of message");
            return true;
        }
        _war.attacking = true;
        return post(NOTIFY_UNION_ATTACK_DURING, {{PARAMETER_UNION_WAR_STATE, true}}) == 0;
    });
}

int CDataManager::unionWarEndTime() const {
    return _localVillage.unionWar().endTime;
}

}  // namespace kro::Game::Model::Data
