/*
 * Runs the core of the data manager: its lifetime, the per-frame and per-second ticks, the event
 * hub and the common path of requests and replies. Requests go through send, which wraps a
 * serialized body in a numbered envelope, while reply handlers use accepted or
 * reportExplainedRefusal to turn refusals into error events. Those events, like the league
 * countdown, pass through post into OnDataEvent. The periodic requests wait until the login has
 * been accepted.
 */
#include "Model/CDataManager.h"

#include "Engine/Base/Clock.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/DataTimer.h"

namespace kro::Game::Model::Data {
namespace {

constexpr int kTrainingFlushSeconds = 5;
constexpr int kHeartBeatSeconds = 60;
constexpr int kLeagueRefreshSeconds = 600;
constexpr int kInboxRefreshSeconds = 1800;

// It is meant that this runs on from one data manager to the next.
std::int64_t secondsRun = 0;

}  // namespace

CDataManager::CDataManager() {
    // The newest manager takes over the pointer, so the destructor clears it only if it still
    // points to the one being destroyed.
    s_inst = this;
    _localVillage.SetEventListener(this);
    _otherVillage.SetEventListener(this);
    _achievements.SetEventListener(this);
    _tasks.SetEventListener(this);
    _localVillage.setOwnVillage(true);
}

CDataManager::~CDataManager() {
    LOG("~CDataManager");
    CMsgManager::Uninit();
    if (s_inst == this)
        s_inst = nullptr;
}

bool CDataManager::Init() {
    if (CMsgManager::Init())
        return true;
    LOG("CMsgManager::Init() fail.");
    return false;
}

bool CDataManager::Uninit() {
    const bool wasRunning = CMsgManager::Uninit();
    DataTimerManager::sharedInstance()->ReleaseAll();
    return wasRunning;
}

void CDataManager::OnUpdate(float seconds) {
    // Messages come first, so a login reply dispatched in this frame can be applied in the same
    // frame.
    CMsgManager::OnUpdate(seconds);
    applyLoginWhenReady();
}

void CDataManager::OnSeconds() {
    CMsgManager::OnSeconds();
    _localVillage.OnSeconds();
    countLeaguesDown();

    // Counts on while logged out too, so the first heartbeat comes 1 to 60 seconds after the
    // login, not a fixed time later. At second 1800 all four periods coincide, and the requests go
    // out in the order below.
    ++secondsRun;
    // Before the server has taken the login, and after a logout, there may be no connection, or one on which the
    // server refuses all but the login; either refusal would end in the reload dialog.
    if (!_login.accepted)
        return;
    if (secondsRun % kHeartBeatSeconds == 0)
        HeartBeat();
    if (secondsRun % kLeagueRefreshSeconds == 0)
        UserLeagueInfo(_accountId);
    if (secondsRun % kInboxRefreshSeconds == 0)
        UserInbox(_accountId);
    if (secondsRun % kTrainingFlushSeconds == 0)
        CheckFlushCreateWeapon();
}

void CDataManager::countLeaguesDown() {
    int league = 0;
    for (int& secondsLeft : _ranks.leagueSecondsLeft) {
        ++league;
        // Leagues count from 1 in the event, but from 0 in the array. The value is lowered before
        // it is posted: a league at 1 posts 0, then stays silent.
        if (secondsLeft > 0)
            post(NOTIFY_LEAGUE_REMAINTIME, {{PARAMETER_TYPEID, league}, {PARAMETER_REMAINTIME, --secondsLeft}});
    }
}

bool CDataManager::ClearUserData() {
    // Timers are stopped while the buildings they belong to still exist. Ranks, inbox, chat and
    // login state are left as they are.
    OnDataEnergySaving();
    _localVillage.ClearData();
    _otherVillage.ClearData();
    _union.Clear();
    return true;
}

void CDataManager::OnDataEnergySaving() {
    _localVillage.OnDataEnergySaving();
}

int CDataManager::OnDataEvent(CDataEvent* event) {
    if (event->name() == NOTIFY_UNION_DATA) {
        _union.id = event->get(PARAMETER_UNION_ID);
        _union.flag = event->get(PARAMETER_UNION_FLAG);
        _union.memberType = event->get(PARAMETER_UNION_MEMBERTYPE);
        _union.info.set_name(event->get(PARAMETER_UNION_NAME));
        LOG("union id:%s,flag:%d,membertype:%d,name:%s", _union.id.c_str(), _union.flag, _union.memberType,
            _union.info.name().c_str());
        Union_Info(_union.id);
    }
    return 0;
}

int CDataManager::post(Name name, Core::Parameters parameters) {
    CDataEvent event(name, std::move(parameters));
    // The event lives on this stack frame, so a receiver must not keep the pointer after
    // returning.
    return OnDataEvent(&event);
}

void CDataManager::postError(FrameType type, int result, const std::string& detail) {
    post(NETWORK_MESSAGE_ERROR, {{PARAMETER_MESSAGE_TYPE, toNumber(type)},
                                 {PARAMETER_MESSAGE_RETCODE, result},
                                 {PARAMETER_MESSAGE_DETAIL, detail}});
}

KROMessage CDataManager::nextEnvelope() {
    KROMessage envelope;
    Head& head = *envelope.mutable_head();
    head.set_version(0);
    head.set_sequence(++_sequence);
    head.set_timestamp(static_cast<int>(engine::Clock::calendarSeconds()));
    return envelope;
}

bool CDataManager::send(FrameType type, const google::protobuf::MessageLite& request) {
    constexpr int kRequestFlags = 1;

    // Takes its sequence number before the body is serialized, so a request that fails there
    // leaves a gap in the numbers.
    KROMessage envelope = nextEnvelope();
    std::optional<std::string> body = Net::serialize(request);
    if (!body)
        return false;
    envelope.mutable_head()->set_checksum(kRequestFlags);
    envelope.set_body(std::move(*body));
    return SendMessage(type, envelope);
}

bool CDataManager::accepted(const Reply& reply) {
    if (!reply.succeeded())
        postError(reply.type(), reply.result(), reply.detail());
    return reply.succeeded();
}

bool CDataManager::reportExplainedRefusal(const Reply& reply, const char* handler) {
    // The result says whether the reply could be handled, not whether the server agreed. A refusal
    // without a body gives true and raises nothing, one with a readable body raises the error and
    // gives true, and an unreadable body gives false.
    return reply.succeeded() || withBody<DetailInfo>(reply, [&](const DetailInfo& reason) {
               postError(reply.type(), reply.result(), reason.msg());
               if (handler)
                   LOG("%s:%s", handler, reason.msg().c_str());
           });
}

}  // namespace kro::Game::Model::Data
