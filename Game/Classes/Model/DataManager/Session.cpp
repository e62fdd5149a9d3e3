/*
 * Handles the life of a connection: login, logout, heartbeat, and the notices for connect, close
 * and a slow network. A login reply is not acted on when it arrives; keepLoginReply stores it and
 * marks it as arrived. RequestProcessData marks the tables as ready and then applies the stored
 * reply, which loads the village and keeps the referral data. The flags in _login tie these steps
 * together.
 */
#include "Around/Bridge/CSysUtil.h"
#include "Engine/Base/Clock.h"
#include "Model/CDataManager.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {

using Around::Jni::CSysUtil;

bool CDataManager::OnNetworkConnected(const Reply& reply) {
    post(NETWORK_ONCONNECT, {{PARAMETER_RESULT_BOOL, reply.result() > 0}});
    return true;
}

bool CDataManager::OnNetworkClose(const Reply& reply) {
    LOG("OnNetworkClose");
    if (!OnDetail(reply))
        return false;
    post(NETWORK_CLOSE, {{PARAMETER_RESULT_INT, reply.result()}, {PARAMETER_DETAILINFO, reply.detail()}});
    return true;
}

bool CDataManager::OnDetail(const Reply& reply) {
    return wellFormed<DetailInfo>(reply);
}

bool CDataManager::HeartBeat() {
    KROMessage envelope = nextEnvelope();
    return SendMessage(FrameType::HeartBeat, envelope);
}

bool CDataManager::OnHeartBeat(const Reply& reply) {
    constexpr int kLongestGoodDelaySeconds = 5;

    // The delay is the device's clock minus the server's, so a device clock that runs ahead counts
    // as delay too. A gap of 5 seconds is still good; 6 posts the notice.
    if (engine::Clock::calendarSeconds() - reply.serverTime() > kLongestGoodDelaySeconds)
        post(NETWORK_SPEED_LOW);
    return true;
}

bool CDataManager::Login(const std::string& userId, const std::string& sessionKey) {
    _accountId = userId;
    _localVillage.setUserId(userId);
    _login.refreshing = false;
    _login.accepted = false;

    ReqUserLogin request;
    request.set_user_id(userId);
    request.set_session_key(sessionKey);
    return send(FrameType::UserLogin, request);
}

bool CDataManager::keepLoginReply(const Reply& reply) {
    _login.reply = reply.envelope();
    _login.accepted = reply.succeeded();
    OnUserInfoArrived();
    return true;
}

void CDataManager::OnUserInfoArrived() {
    _login.arrived = true;
}

void CDataManager::forgetLoginReply() {
    // tablesReady stays set, because a new reply does not make the tables load again.
    _login.arrived = _login.applied = false;
}

bool CDataManager::RequestProcessData() {
    _login.tablesReady = true;
    applyLoginWhenReady();
    return true;
}

void CDataManager::applyLoginWhenReady() {
    // std::exchange runs only when both flags before it are set, so an early call does not use up
    // the one time a stored reply is applied.
    if (_login.arrived && _login.tablesReady && !std::exchange(_login.applied, true))
        OnLogin(Reply(replyTo(FrameType::UserLogin), _login.reply));
}

bool CDataManager::OnLogin(const Reply& reply) {
    std::optional<ResUserData> data = reply.succeeded() ? reply.body<ResUserData>() : std::nullopt;
    // A reply that succeeded but has no readable body is posted as kNoResult, so that listeners do
    // not take it for a good login.
    post(NOTIFY_LOGIN_COMPLETED,
         {{PARAMETER_RESULT_INT, reply.succeeded() && !data ? Reply::kNoResult : reply.result()}});
    if (!data)
        return false;

    if (data->has_war_id())
        UnionWarInfo(data->war_id());
    if (!loadVillage(*data, reply.serverTime()))
        return false;
    _referral = {data->refcode(), data->ref_status(), data->referer()};
    return true;
}

bool CDataManager::Logout(int reason) {
    CSysUtil::TCAgentEvent("G_Logout", std::to_string(reason));
    _login.accepted = false;
    ReqUserLogout request;
    request.set_user_id(_accountId);
    request.set_reason(reason);
    send(FrameType::UserLogout, request);
    return true;
}

}  // namespace kro::Game::Model::Data
