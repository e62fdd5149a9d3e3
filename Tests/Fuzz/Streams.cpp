/*
 * Feeds raw bytes to the game's readers of server frames, web replies and battle records. What a
 * reader yields is parsed one layer deeper where there is one, and then dropped.
 */
#include "Around/Web/WebReplies.h"
#include "Model/Battle/BattleRecord.h"
#include "Model/Net/Envelope.h"
#include "Model/Net/FrameCodec.h"
#include "Protocols/battle.pb.h"
#include "Protocols/kro.pb.h"
#include "Tests/Fuzz/Targets.h"

namespace kro::Fuzz {
namespace {

// The stream arrives in pieces of this many bytes, so that frames straddle them.
constexpr std::size_t kPieceSize = 61;

}  // namespace

void readFrames(std::string_view bytes) {
    Net::FrameReader reader;
    Net::BodyCodec bodies;
    // The last piece may be shorter: 100 bytes arrive as 61 and 39.
    for (std::size_t start = 0; start < bytes.size() && !reader.hasLostTrack(); start += kPieceSize) {
        reader.append(bytes.substr(start, kPieceSize));
        // One piece may complete several frames or none, so the reader is drained before it gets
        // more.
        while (auto frame = reader.next()) {
            auto envelope = Net::parse<KROMessage>(frame->payload);
            if (envelope && bodies.inflate(*envelope))
                Net::parse<DetailInfo>(envelope->body());
        }
    }
}

void readWebReply(std::string_view bytes) {
    if (bytes.empty())
        return;
    using namespace Game::Around::Web;
    const std::string text(bytes.substr(1));
    // A plain char may be signed, and a negative remainder would match no case but the default. As
    // unsigned, the byte 0xFF is 255, and 255 % 7 = 3.
    switch (static_cast<unsigned char>(bytes[0]) % 7) {
        case 0: OnResponse_Code(text); break;
        case 1: OnResponse_Register(text); break;
        case 2: OnResponse_Login(text); break;
        case 3: OnResponse_UpdateConfig(text); break;
        case 4: OnResponse_TurnTableRoll(text); break;
        case 5: OnResponse_TurnTableRewards(text); break;
        default: OnResponse_ShareResult(text); break;
    }
}

void readBattleRecord(std::string_view bytes) {
    Game::Battle::CommandSequence sequence;
    Game::Model::readBattleRecord(bytes, sequence);
    // The replay reads each command's parameter as the message that its command names.
    for (const auto& packet : sequence.commands())
        Net::parse<Game::Battle::PlaceCharacterCommand>(packet.parameter());
}

}  // namespace kro::Fuzz
