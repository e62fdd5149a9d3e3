/*
 * Hands a web address to the desktop's xdg-open, found through PATH, as one argument with no shell
 * in between, and reports whether that program could be started.
 */
#include "Desktop/Host/Browser.h"

#include <array>

#include <spawn.h>
#include <unistd.h>

#include "Engine/Base/Log.h"

namespace kro::Desktop {

bool openInBrowser(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        engine::log::warning("only http and https addresses are opened, not ", url);
        return false;
    }
    std::string program = "xdg-open", address = url;
    // The argument list takes mutable pointers, hence the local copies.
    const std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
    if (posix_spawnp(nullptr, program.c_str(), nullptr, nullptr, arguments.data(), environ) == 0)
        return true;
    engine::log::warning("no browser could be started for ", url);
    return false;
}

}  // namespace kro::Desktop
