#include "Model/Net/CNetwork.h"

#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {

CNetwork::~CNetwork() {
    LOG("~CNetwork");
    Close();
}

bool CNetwork::SendMsg(FrameType type, std::string_view payload) {
    const std::string frame = Net::encodeFrame(type, payload);
    return Send(frame.data(), static_cast<int>(frame.size())) > 0;
}

void CNetwork::OnConnected(bool) {
    // The last connection may have ended in the middle of a frame.
    _frames.clear();
}

bool CNetwork::OnReceive(std::string_view bytes) {
    _frames.append(bytes);
    while (auto frame = _frames.next())
        OnMsgData(frame->type, std::move(frame->payload));
    return !_frames.hasLostTrack();
}

}  // namespace kro::Game::Model::Data
