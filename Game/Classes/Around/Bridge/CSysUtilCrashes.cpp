/*
 * Reports a native crash to Java, then passes the signal to whichever handler held it before.
 * CrashHandlerSetup saves the earlier actions and installs android_sigaction, which looks them up
 * by signal number. An earlier default or ignore action is not called.
 */
#include <array>
#include <csignal>
#include <utility>

#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/JniCalls.h"
#include "Engine/Base/Log.h"

namespace kro::Game::Around::Jni {
namespace {

constexpr std::array kFatalSignals{SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSTKFLT, SIGPIPE};

// Stops a second setup, which would save android_sigaction as its own predecessor and make it call
// itself.
bool s_bCrashSetupCompleted = false;
std::array<struct sigaction, NSIG> previousActions{};

// None of this is safe inside a signal handler, but the process is dying anyway and the report is worth the try.
void android_sigaction(int signal, siginfo_t* info, void* context) {
    engine::log::error("android_sigaction:", signal);
    JNI_CallVoidMethodReturnVoid(CSysUtil::kJavaClass, "nativeCrashed");
    engine::log::error("call nativeCrashed return");

    const struct sigaction& previous = previousActions[signal];
    // The flag tells which member of the handler union is set.
    if (previous.sa_flags & SA_SIGINFO)
        previous.sa_sigaction(signal, info, context);
    else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN)
        previous.sa_handler(signal);
}

}  // namespace

void CSysUtil::CrashHandlerSetup() {
    if (std::exchange(s_bCrashSetupCompleted, true))
        return;
    struct sigaction action {};
    action.sa_sigaction = android_sigaction;
    // SA_RESETHAND restores the default action on entry, so a fault that repeats after the handler
    // returns ends the process.
    action.sa_flags = static_cast<int>(SA_SIGINFO | SA_RESETHAND);
    for (const int signal : kFatalSignals)
        sigaction(signal, &action, &previousActions[signal]);
    engine::log::info("CrashHandlerSetup completed.");
}

}  // namespace kro::Game::Around::Jni
