#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace kro::Testing {

/// One of the built programs, running. It is killed without warning when this object dies.
class ChildProcess {
public:
    /// It inherits the environment with these changes: "NAME" drops a variable, "NAME=VALUE" sets one. A launcher is a
    /// command that runs the program in its own process, such as `prlimit` with its options.
    ChildProcess(std::string_view program, std::vector<std::string> arguments,
                 std::vector<std::string> environmentChanges = {}, std::vector<std::string> launcher = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t id() const { return _id; }

    /// The next line of its output and error streams; empty once it has closed them.
    std::string readLine() const;
    /// Reads up to a line that holds `part`. False when none comes.
    bool readUntil(std::string_view part) const;

    /// Gives the exit status. Signal 0 only waits.
    int end(int signal);
    /// What it wrote after the last line read before `end`, such as a sanitizer's report.
    const std::string& lastWords() const { return _lastWords; }

private:
    bool read(std::string& line) const;

    pid_t _id = 0;
    int _output = -1;
    std::string _lastWords;
};

}  // namespace kro::Testing
