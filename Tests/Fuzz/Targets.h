#pragma once

#include <functional>
#include <string_view>

/// Each target hands outside bytes to one of the game's readers, as they would arrive, and then uses what it gives. A
/// target returns normally for every input; a crash, a hang or a sanitizer report is the fault.
namespace kro::Fuzz {

/// A resource package, with its chunks inside it.
void readPackage(std::string_view bytes);
/// A packed configuration tree.
void readFptree(std::string_view bytes);
/// An XML property list.
void readPropertyList(std::string_view bytes);
/// A stream from the game server: frames, their envelopes and compressed bodies.
void readFrames(std::string_view bytes);
/// The web server's replies; the first byte chooses which.
void readWebReply(std::string_view bytes);
/// A battle record, as a replay receives it.
void readBattleRecord(std::string_view bytes);
/// A battle record, replayed to its end in the whole game.
void playBackBattle(std::string_view bytes);
/// A battle record, replayed at once on a village that the whole game already shows.
void replayBattle(std::string_view bytes);
/// What a client sends to the local game server after its login: frames, whole or not.
void sendToGamePort(std::string_view bytes);
/// A stream from the game server, handed to a logged-in model as its connection would, and dispatched.
void dispatchFrames(std::string_view bytes);
/// The same; `look` sees the model after the input, before it ends with the input.
void dispatchFrames(std::string_view bytes, const std::function<void()>& look);
/// What a client sends to the local web server: a request's head and body, whole or not, where `SESSION` stands for the
/// session of a player who has logged in.
void sendToWebPort(std::string_view bytes);
/// The same, read by the web port's reader of requests without a connection, and answered; the first byte chooses the
/// size of the pieces in which the rest arrives.
void readWebRequest(std::string_view bytes);

struct Target {
    std::string_view name;
    void (*run)(std::string_view bytes);
};

/// By the names of their corpus folders.
inline constexpr Target kTargets[]{
    {"package", readPackage},      {"fptree", readFptree},      {"plist", readPropertyList},
    {"frames", readFrames},        {"web", readWebReply},       {"battle", readBattleRecord},
    {"game-port", sendToGamePort}, {"web-port", sendToWebPort}, {"dispatch", dispatchFrames},
    {"playback", playBackBattle},  {"replay", replayBattle},    {"web-request", readWebRequest},
};

}  // namespace kro::Fuzz
