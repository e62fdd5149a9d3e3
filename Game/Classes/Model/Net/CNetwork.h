#pragma once

#include "Model/Net/CCAsyncSocketX.h"
#include "Model/Net/FrameCodec.h"

namespace kro::Game::Model::Data {

/// A connection that carries frames.
class CNetwork : public CCAsyncSocketX {
public:
    ~CNetwork() override;

    /// Writes one frame, and blocks until it is out.
    bool SendMsg(FrameType type, std::string_view payload);

protected:
    /// Takes each complete frame, on the receive thread.
    virtual bool OnMsgData(FrameType /*type*/, std::string /*payload*/) { return true; }

    void OnConnected(bool ok) override;
    /// Hangs up once the stream has lost its framing, since what follows could be anything, frames that a player
    /// made up inside a payload included.
    bool OnReceive(std::string_view bytes) override;

private:
    Net::FrameReader _frames;
};

}  // namespace kro::Game::Model::Data
