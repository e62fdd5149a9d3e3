#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Model/Net/CDataObject.h"
#include "Model/Net/CNetwork.h"
#include "Model/Net/Envelope.h"

namespace kro::Game::Model::Data {

/// A request on its way out, and then waiting for its reply.
struct CDataSend : CDataObject {
    FrameType type = FrameType::None;
    int sequence = 0;
    std::int64_t sentTime = 0;
    std::string bytes;
};

/// A frame, or an event of the connection, on its way to the game thread.
struct CDataReceived : CDataObject {
    FrameType type = FrameType::None;
    std::string bytes;
};

/// Requests and replies for the game thread, which never waits for the network: one thread writes the requests and
/// another queues what arrives. Events of the connection come the same way, as made-up replies:
///
///     FrameType::Connected   retcode 1, or 0 when the attempt failed
///     FrameType::Closed      retcode 0 when the connection was lost, -1 when a write failed; a `DetailInfo` body
///
/// Both threads use the object, so the most derived class calls `Uninit` before anything else is destroyed.
class CMsgManager : public CNetwork {
public:
    ~CMsgManager() override;

    /// Starts the send thread.
    bool Init();

    /// Closes the connection, stops both threads and drops whatever is still queued. False when there was no `Init`.
    bool Uninit();

    /// Queues a request. Unless it is the login, the envelope is changed: it gets an empty body where it has none, and
    /// a long body is compressed. False when the envelope is incomplete.
    bool SendMessage(FrameType type, KROMessage& envelope);

    /// Hands at most one received item to `OnMessage`. To be called every frame.
    virtual void OnUpdate(float seconds);

    /// Logs the oldest request if its reply is overdue. To be called every second.
    void OnSeconds();

    /// An overdue reply is only logged, so these have nothing to do.
    void OnInterval() {}
    void OnSendTimeout(FrameType) {}

    /// Queues a made-up reply, which pairs with no request. A text becomes its `DetailInfo`. For any thread.
    bool SimulateMessage(FrameType type, int result, const std::optional<std::string>& text = std::nullopt);

    /// Whether a connection is being made, a request that `SendMessage` took has yet to be written or answered, or
    /// something received has yet to be handled.
    bool hasTrafficInFlight() const;
    /// Whether something received, a connection's news included, has yet to be handled.
    bool hasReceivedWaiting() const;

protected:
    /// Takes each reply, inflated, on the game thread. `request` is the envelope with the same sequence as it was
    /// written, so a long body is still compressed. Where there is none it is null, and `requestType` is `None`.
    virtual bool OnMessage(FrameType type, const KROMessage& reply, FrameType requestType, const KROMessage* request);

    void OnConnected(bool ok) override;
    void OnClose() override;
    bool OnMsgData(FrameType type, std::string payload) override;

private:
    bool pairWithRequest(FrameType type, const KROMessage& reply);
    void compress(FrameType type, KROMessage& envelope);

    void SendDataThreadProc(const std::stop_token& quit);
    void CheckSendData() const;
    void OnSendError(const DataRef<CDataSend>& request);
    DataRef<CDataSend> startAwaitingNext(const std::stop_token& quit);
    DataRef<CDataSend> SCD_PopData(int sequence);

    void RD_AddData(FrameType type, std::string bytes);
    DataRef<CDataReceived> RD_PopHead();

    Net::BodyCodec _bodies;

    mutable std::mutex _sendMutex;
    std::deque<DataRef<CDataSend>> _sendQueue;
    std::deque<DataRef<CDataSend>> _awaiting;

    mutable std::mutex _receiveMutex;
    std::deque<DataRef<CDataReceived>> _receiveQueue;

    std::condition_variable _wakeSender;
    std::jthread _sendThread;
};

}  // namespace kro::Game::Model::Data
