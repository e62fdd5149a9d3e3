/*
 * Spawns a program with its output and error streams joined in one pipe, and reads that pipe line
 * by line. The constructor builds the command and the environment as arrays of pointers into
 * strings that have to outlive the spawn. Reading blocks until the child writes or closes its
 * streams. Ending it sends the signal, drains the pipe and reaps the process, and the destructor
 * does the same with SIGKILL if nobody has yet.
 */
#include "Tests/Support/ChildProcess.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Tests/Support/Folders.h"

namespace kro::Testing {

ChildProcess::ChildProcess(std::string_view program, std::vector<std::string> arguments,
                           std::vector<std::string> environmentChanges, std::vector<std::string> launcher) {
    std::vector<std::string> command = std::move(launcher);
    std::ranges::copy(programCommand(program), std::back_inserter(command));
    // The final order is launcher, emulator if there is one, program path, arguments.
    arguments.insert(arguments.begin(), command.begin(), command.end());
    std::vector<char*> pointers;
    // Pointers are taken only now that the list is complete, since inserting could move the
    // strings.
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // For a bare "NAME" find gives npos, and substr then keeps the whole text.
    const auto nameOf = [](std::string_view variable) { return variable.substr(0, variable.find('=')); };
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        // A variable named in the changes is left out here even if it gets a new value below, so
        // it never appears twice.
        if (std::ranges::find(environmentChanges, nameOf(*variable), nameOf) == environmentChanges.end())
            environment.push_back(*variable);
    }
    for (std::string& change : environmentChanges) {
        if (change.find('=') != std::string::npos)
            environment.push_back(change.data());
    }
    environment.push_back(nullptr);

    std::array<int, 2> ends{};
    // With O_CLOEXEC the child loses both original ends and keeps only the copies made as its
    // output and error streams.
    EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    EXPECT_EQ(posix_spawnp(&_id, pointers[0], &actions, nullptr, pointers.data(), environment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, reading would never see the end of the stream.
    close(ends[1]);
    _output = ends[0];
}

ChildProcess::~ChildProcess() {
    // The pipe is closed last because end still reads from it.
    end(SIGKILL);
    close(_output);
}

bool ChildProcess::read(std::string& line) const {
    line.clear();
    // Reading single bytes leaves whatever follows the newline in the pipe for the next call. A
    // last line without a newline still counts if it isn't empty.
    for (char next = 0; ::read(_output, &next, 1) == 1; line += next) {
        if (next == '\n')
            return true;
    }
    return !line.empty();
}

std::string ChildProcess::readLine() const {
    std::string line;
    read(line);
    return line;
}

bool ChildProcess::readUntil(std::string_view part) const {
    for (std::string line; read(line);) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

int ChildProcess::end(int signal) {
    int status = -1;
    // Clearing the id makes a second call harmless: it sends nothing and returns -1. Otherwise the
    // result is the raw status from waitpid, to be taken apart with WIFEXITED and the like.
    if (const pid_t id = std::exchange(_id, 0); id > 0) {
        kill(id, signal);
        // A full pipe would keep it from ending.
        for (std::string line; read(line);)
            _lastWords += line + '\n';
        waitpid(id, &status, 0);
    }
    return status;
}

}  // namespace kro::Testing
