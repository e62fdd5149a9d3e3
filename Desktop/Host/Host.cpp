/*
 * Starts the game in an order that matters: folders are checked and set first, then the Java
 * bridge is installed, and only then is the native side initialised.
 */
#include "Desktop/Host/Host.h"

#include <stdexcept>

#include "Around/AppGlobal.h"
#include "Engine/Platform/Files.h"
#include "LocalServer/ProgramFolders.h"
#include "NativeEntry.h"

namespace kro::Desktop {

namespace fs = std::filesystem;

Host::Host(const Options& options, engine::Size surface) {
    requireContent(options.contentFolder);
    std::error_code failure;
    fs::create_directories(options.dataFolder, failure);
    if (failure)
        throw std::runtime_error("cannot use " + options.dataFolder.string() + ": " + failure.message());

    engine::files::setContentFolder(fs::absolute(options.contentFolder).string());
    engine::files::setWritableFolder(fs::absolute(options.dataFolder).string());
    AppGlobal::settings() = {.webBaseUrl = options.webUrl, .channelAccountUrl = options.webUrl};
    // JavaSide loads its device id from the writable folder, so that folder must be set by now.
    _java = std::make_unique<JavaSide>(options.java);
    Game::Native::init(surface);
}

Host::~Host() {
    // Members die after this body, so the bridge is still installed during the shutdown.
    Game::Native::shutDown();
}

void Host::requireContent(const fs::path& folder) {
    if (!holdsContent(folder))
        throw std::runtime_error("no game content in " + folder.string());
}

}  // namespace kro::Desktop
