/*
 * Reads and raises the process's soft limit of open files through getrlimit and setrlimit.
 */
#include "LocalServer/Network/OpenFiles.h"

#include <algorithm>

#include <sys/resource.h>

namespace kro::Server {

void raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == files.rlim_max)
        return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

std::size_t withinOpenFiles(std::size_t wanted, double share) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return wanted;
    // With a soft limit of 1,024, a share of 0.25 gives at most 256; a fraction is cut off.
    return std::min(wanted, static_cast<std::size_t>(static_cast<double>(files.rlim_cur) * share));
}

}  // namespace kro::Server
