#pragma once

namespace kro::Game {

/// From now on a fatal signal writes its name and a backtrace to the standard error stream, and the process then dies
/// of it as it would have. Does nothing where a virtual machine or a sanitizer already watches for faults.
void installCrashReporter();

}  // namespace kro::Game
