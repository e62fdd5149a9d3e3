/*
 * Moves requests and replies between the game thread and the network through queues. `SendMessage`
 * serializes a request into `_sendQueue`; the send thread shifts it to `_awaiting` and writes it.
 * Arriving frames and made-up events enter `_receiveQueue`, from which `OnUpdate` takes one per
 * call, parses and inflates it, pairs it with its request by sequence and passes both to
 * `OnMessage`. `_sendMutex` guards both request lists, `_receiveMutex` the received one.
 */
#include "Model/Net/CMsgManager.h"

#include <algorithm>
#include <system_error>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Model/Net/DataLog.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model::Data {
namespace {

constexpr int kOverdueAfterSeconds = 180;

}  // namespace

CMsgManager::~CMsgManager() {
    // When a derived class has already called `Uninit`, this closes once more and finds no thread
    // to join.
    Uninit();
}

bool CMsgManager::Init() {
    // A second `Init` keeps the running thread and counts as success.
    if (_sendThread.joinable())
        return true;
    try {
        _sendThread = std::jthread([this](const std::stop_token& quit) { SendDataThreadProc(quit); });
    } catch (const std::system_error& error) {
        LOG("create send thread fail. %d", error.code().value());
        return false;
    }
    LOG("CMsgManager init completed.");
    return true;
}

bool CMsgManager::Uninit() {
    // Closing comes before the join, since it frees a send thread that is stuck in a write.
    Close();
    if (!_sendThread.joinable())
        return false;
    {
        // The stop is requested under the lock because the sender tests for it under the same
        // lock. Otherwise it could fall between that test and the sleep, and the wake-up below
        // would be lost.
        const std::scoped_lock lock(_sendMutex);
        _sendThread.request_stop();
        _sendQueue.clear();
    }
    _wakeSender.notify_one();
    _sendThread.join();

    // This queue is emptied after the join, since a failing write can add a `Closed` event until
    // then.
    const std::scoped_lock lock(_receiveMutex);
    _receiveQueue.clear();
    return true;
}

bool CMsgManager::SendMessage(FrameType type, KROMessage& envelope) {
    // The login goes out exactly as the caller built it, neither given a body nor compressed.
    if (type != FrameType::UserLogin) {
        if (!envelope.has_body())
            envelope.set_body("");
        // Compressing uses the same unlocked scratch buffer as inflating in `OnUpdate`, so
        // `SendMessage` must be called on the thread that runs `OnUpdate`.
        compress(type, envelope);
    }
    auto bytes = Net::serialize(envelope);
    if (!bytes)
        return false;

    auto request = makeData<CDataSend>();
    request->type = type;
    // The sequence is kept beside the bytes so that a reply can be matched without parsing each
    // waiting request.
    request->sequence = envelope.head().sequence();
    request->bytes = std::move(*bytes);
    {
        const std::scoped_lock lock(_sendMutex);
        _sendQueue.push_back(std::move(request));
    }
    _wakeSender.notify_one();
    return true;
}

void CMsgManager::compress(FrameType type, KROMessage& envelope) {
    // Taken now because compressing replaces the body. 512 bytes still go out plain, 513 are
    // compressed.
    const std::size_t plainLength = envelope.body().size();
    if (plainLength <= Net::BodyCodec::kLongestPlainBody)
        return;
    LOG("****************compress start********************");
    // On failure the envelope is unchanged, and the request goes out uncompressed.
    if (_bodies.compress(envelope))
        LOG("SendMessage type:%d,len:%zu,original len:%zu", toNumber(type), envelope.body().size(), plainLength);
    LOG("****************compress end********************");
}

void CMsgManager::SendDataThreadProc(const std::stop_token& quit) {
    LOG("send thread start...");
    // Null comes only with the request to quit. A failed write does not end the loop, and the next
    // request is tried.
    while (const auto request = startAwaitingNext(quit)) {
        LOG("SendMsg:%d, len:%zu", toNumber(request->type), request->bytes.size());
        if (!SendMsg(request->type, request->bytes))
            OnSendError(request);
    }
    LOG("need quit, send thread will exit.");
    LOG("send thread exit.");
}

// A request awaits its reply from before it is written, or a quick reply could find nothing to pair with.
DataRef<CDataSend> CMsgManager::startAwaitingNext(const std::stop_token& quit) {
    std::unique_lock lock(_sendMutex);
    _wakeSender.wait(lock, [&] { return quit.stop_requested() || !_sendQueue.empty(); });
    // Quitting wins over a filled queue, so nothing more is written after a stop.
    if (quit.stop_requested())
        return nullptr;
    _sendQueue.front()->sentTime = engine::Clock::calendarSeconds();
    // The move happens under one lock, so `hasTrafficInFlight` finds the request in one list or
    // the other. Appending keeps the longest-waiting request in front.
    _awaiting.push_back(std::move(_sendQueue.front()));
    _sendQueue.pop_front();
    // The caller gets its own reference, since a quick reply may remove the entry while it is
    // still being written.
    return _awaiting.back();
}

void CMsgManager::OnSendError(const DataRef<CDataSend>& request) {
    // The event is queued before the request is removed, so `hasTrafficInFlight`, which looks at
    // requests first, sees no idle moment between the two.
    SimulateMessage(FrameType::Closed, -1, engine::concat("msg:", request->type, " send error"));
    const std::scoped_lock lock(_sendMutex);
    std::erase(_awaiting, request);
}

void CMsgManager::OnSeconds() {
    CheckSendData();
}

// An overdue request is only reported: sending it again could make the server act on it twice.
void CMsgManager::CheckSendData() const {
    const std::scoped_lock lock(_sendMutex);
    // The front is the oldest, so one look is enough. It is reported after 181 seconds but not
    // after 180, and again on each call while it stays in front.
    if (!_awaiting.empty() && engine::Clock::calendarSeconds() - _awaiting.front()->sentTime > kOverdueAfterSeconds)
        LOG("Check send data timeout:%d", toNumber(_awaiting.front()->type));
}

void CMsgManager::OnConnected(bool ok) {
    // The base clears a half-received frame of the previous connection.
    CNetwork::OnConnected(ok);
    LOG("CMsgManager::OnConnected:%s", ok ? "true" : "false");
    SimulateMessage(FrameType::Connected, ok ? 1 : 0);
}

void CMsgManager::OnClose() {
    SimulateMessage(FrameType::Closed, 0, "OnClose");
}

bool CMsgManager::OnMsgData(FrameType type, std::string payload) {
    engine::log::debug("OnMsgData type:", type, ",len:", payload.size());
    // The connection's own events never travel: a peer that sends one must not fake a connect or a close.
    if (type == FrameType::Connected || type == FrameType::Closed) {
        engine::log::warning("a frame of type ", toNumber(type), " came over the wire, and is dropped");
        return true;
    }
    // Parsing is left to `OnUpdate`, so the receive thread does no more than queue the bytes.
    RD_AddData(type, std::move(payload));
    return true;
}

bool CMsgManager::SimulateMessage(FrameType type, int result, const std::optional<std::string>& text) {
    KROMessage envelope;
    Head& head = *envelope.mutable_head();
    head.set_version(0);
    // Sequence 0 keeps the event from pairing, provided that no real request uses 0.
    head.set_sequence(0);
    head.set_timestamp(0);
    head.set_retcode(result);
    if (text) {
        DetailInfo detail;
        detail.set_msg(*text);
        envelope.set_body(detail.SerializeAsString());
    }
    // Serialized like a real frame, so that `OnUpdate` needs no separate path for events.
    RD_AddData(type, envelope.SerializeAsString());
    return true;
}

void CMsgManager::OnUpdate(float) {
    const auto received = RD_PopHead();
    if (!received)
        return;
    auto reply = Net::parse<KROMessage>(received->bytes);
    // A dropped reply is never paired, so its request stays in `_awaiting`.
    if (!reply || !_bodies.inflate(*reply)) {
        engine::log::warning("a reply of frame type ", toNumber(received->type),
                             reply ? " does not inflate" : " does not parse", ", and is dropped");
        return;
    }
    LOG("CMsgManager::OnUpdate OnMessage:%d ...", toNumber(received->type));
    pairWithRequest(received->type, *reply);
    LOG("CMsgManager::OnUpdate OnMessage:%d ok", toNumber(received->type));
}

bool CMsgManager::pairWithRequest(FrameType type, const KROMessage& reply) {
    // Pairing removes the request, so a second reply with the same sequence arrives without one.
    const auto sent = SCD_PopData(reply.head().sequence());
    if (!sent)
        return OnMessage(type, reply, FrameType::None, nullptr);
    const auto request = Net::parse<KROMessage>(sent->bytes);
    // The request lives only for this call, so `OnMessage` must not keep the pointer.
    return request && OnMessage(type, reply, sent->type, &*request);
}

bool CMsgManager::OnMessage(FrameType, const KROMessage&, FrameType, const KROMessage*) {
    return true;
}

bool CMsgManager::hasTrafficInFlight() const {
    // An attempt stops connecting only once its report is queued, so asking in this order leaves no gap.
    if (isConnecting())
        return true;
    // An awaited reply can only come over an open connection; one that has ended is reported as received.
    const bool open = static_cast<int>(*this) != kNoDescriptor;
    // The lock ends with this statement, so the two mutexes are not held together.
    if (const std::scoped_lock lock(_sendMutex); !_sendQueue.empty() || (open && !_awaiting.empty()))
        return true;
    return hasReceivedWaiting();
}

bool CMsgManager::hasReceivedWaiting() const {
    const std::scoped_lock lock(_receiveMutex);
    return !_receiveQueue.empty();
}

DataRef<CDataSend> CMsgManager::SCD_PopData(int sequence) {
    const std::scoped_lock lock(_sendMutex);
    // Among equal sequences, the request that was sent first is taken.
    const auto found = std::ranges::find(_awaiting, sequence, [](const auto& request) { return request->sequence; });
    if (found == _awaiting.end())
        return nullptr;
    auto request = std::move(*found);
    _awaiting.erase(found);
    return request;
}

void CMsgManager::RD_AddData(FrameType type, std::string bytes) {
    auto received = makeData<CDataReceived>();
    received->type = type;
    received->bytes = std::move(bytes);
    const std::scoped_lock lock(_receiveMutex);
    _receiveQueue.push_back(std::move(received));
}

DataRef<CDataReceived> CMsgManager::RD_PopHead() {
    const std::scoped_lock lock(_receiveMutex);
    if (_receiveQueue.empty())
        return nullptr;
    auto received = std::move(_receiveQueue.front());
    _receiveQueue.pop_front();
    return received;
}

}  // namespace kro::Game::Model::Data
