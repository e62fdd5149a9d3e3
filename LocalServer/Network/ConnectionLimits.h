#pragma once

#include <chrono>
#include <cstddef>

namespace kro::Server {

/// Of the process's open files, the game port takes at most half and the web port three eighths, which leaves an eighth
/// to the store, the logs and the listeners.
constexpr double kGameShareOfFiles = 0.5;
constexpr double kWebShareOfFiles = 0.375;

/// What the players' connections may take of the servers, so that none can shut the others out. Tests shorten them.
struct ConnectionLimits {
    /// Game connections in all, which also stay within their share of the process's open files, and from one address.
    /// One beyond them takes the place of one that has not logged in, of the address that holds the most.
    std::size_t connections = 128;
    std::size_t connectionsPerAddress = 16;
    /// A connection that has not logged in by then is closed. A login put off while the village is under attack is
    /// tried again ten seconds on, so it gives as long again.
    std::chrono::milliseconds loginDeadline = std::chrono::seconds(30);
    /// A player sends a heartbeat each minute; one who has sent nothing for three of them has gone.
    std::chrono::milliseconds quietLimit = std::chrono::seconds(200);
    /// The longest pause within a frame: a frame is held only while it keeps coming.
    std::chrono::milliseconds framePause = std::chrono::seconds(15);
    /// A connection with this much of its replies unsent is not read until the player takes them.
    std::size_t unsentReplies = 64 * 1024;
    /// How long the game port waits before it accepts again when the process has run out of open files.
    std::chrono::milliseconds acceptPause = std::chrono::milliseconds(500);

    /// A web request must have arrived whole by then, however slowly its bytes come.
    std::chrono::milliseconds webRequestDeadline = std::chrono::seconds(10);
    /// Web requests read and answered at once, each on a thread that is started when it is first needed.
    std::size_t webWorkers = 128;
    /// Web connections in all, each counted until it is closed, a refused one that lingers too; they also stay within
    /// their share of the open files. One beyond them takes the place of one whose request has not come, of the address
    /// that holds the most. Each holds at most 16 KiB of head and 64 KiB of body while its request comes, so that these
    /// hold about 170 MB at most.
    std::size_t webConnections = 2048;
};

}  // namespace kro::Server
