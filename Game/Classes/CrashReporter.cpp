/*
 * Hooks five fatal signals with one handler that prints and then raises the signal again. The
 * lines are constants and the frames go straight to the descriptor, so no text has to be built on
 * a heap that may be damaged.
 */
#include "CrashReporter.h"

#include <array>
#include <csignal>
#include <string_view>

#include <execinfo.h>
#include <unistd.h>

namespace kro::Game {
namespace {

struct FatalSignal {
    int number;
    std::string_view line;
};

constexpr std::array kFatalSignals{
    FatalSignal{SIGSEGV, "crashed: SIGSEGV\n"}, FatalSignal{SIGBUS, "crashed: SIGBUS\n"},
    FatalSignal{SIGILL, "crashed: SIGILL\n"},   FatalSignal{SIGFPE, "crashed: SIGFPE\n"},
    FatalSignal{SIGABRT, "crashed: SIGABRT\n"},
};

constexpr int kMostFrames = 64;

void report(int number) {
    for (const FatalSignal& signal : kFatalSignals) {
        if (signal.number == number && write(STDERR_FILENO, signal.line.data(), signal.line.size()) > 0) {
            void* frames[kMostFrames];
            backtrace_symbols_fd(frames, backtrace(frames, kMostFrames), STDERR_FILENO);
        }
    }
    // The signal is blocked while its handler runs, so this one waits for the return.
    // `SA_RESETHAND` has restored the default action by then, which ends the process.
    std::raise(number);
}

bool faultsAreWatched() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
    struct sigaction current {};
    // A null new action only reads the current one. A handler on `SIGSEGV` stands for all five
    // signals here.
    sigaction(SIGSEGV, nullptr, &current);
    return current.sa_handler != SIG_DFL;
#endif
}

}  // namespace

void installCrashReporter() {
    if (faultsAreWatched())
        return;

    // The first backtrace loads the unwinder, which a signal handler must not do.
    void* frame = nullptr;
    backtrace(&frame, 1);

    struct sigaction action {};
    action.sa_handler = report;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (const FatalSignal& signal : kFatalSignals)
        sigaction(signal.number, &action, nullptr);
}

}  // namespace kro::Game
