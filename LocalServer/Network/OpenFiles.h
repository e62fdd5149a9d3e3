#pragma once

#include <cstddef>

namespace kro::Server {

/// Raises the process's soft limit of open files to its hard one, as servers do: a desktop starts programs with 1,024
/// while it allows many times more. Where that fails, the old limit holds and the ports take their shares of it.
void raiseOpenFileLimit();

/// At most `wanted`, and at most that share of the process's open files as its soft limit stands now.
std::size_t withinOpenFiles(std::size_t wanted, double share);

}  // namespace kro::Server
