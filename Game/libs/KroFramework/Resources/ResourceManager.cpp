/*
 * Sets the search paths for the screen and serves configuration trees out of packages, caching
 * them by folder and name. A request goes through findConfiguration, which looks in the cache,
 * then asks LoadDataFromRPFLoader to try the package in one search folder after another, and
 * unpacks what it finds. A background thread fills the same cache through the same call, so
 * callers need not know whether it has run. The cache is guarded by one lock and the shared
 * package reader by another, and the thread must be joined before either goes away.
 */
#include "KroFramework/Resources/ResourceManager.h"

#include <array>
#include <cstdlib>
#include <sstream>

#include "Engine/Application/GLView.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/Fptree/PackedTree.h"
#include "KroFramework/RPFLoader/PackageFormat.h"
#include "KroFramework/RPFLoader/ResPkgLoader.h"
#include "KroFramework/Utilities/NeverDestroyed.h"

namespace kro::Core {

namespace files = engine::files;
namespace log = engine::log;

namespace {

constexpr float kNarrowestHdWidth = 480;

// Other tables load on their first request.
constexpr std::array kPreloadedTables{
    "characters.json",      "buildings.json",     "globals.json",      "experience_levels.json",
    "townhall_levels.json", "exp_buildings.json", "achievements.json", "map.json",
    "obstacles.json",       "texts.json",         "effectExport.json", "particle_emitters.json",
    "effects.json",         "npcs.json",          "spells.json",
};

// The pointer lives in a function static, so it can be emptied by destroyInstance and filled again
// by a later sharedInstance.
std::unique_ptr<ResourceManager>& instance() {
    static Utilities::NeverDestroyed<std::unique_ptr<ResourceManager>> manager;
    return *manager;
}

}  // namespace

ResourceManager* ResourceManager::sharedInstance() {
    if (!instance())
        instance() = std::make_unique<ResourceManager>();
    return instance().get();
}

void ResourceManager::destroyInstance() {
    instance().reset();
}

ResourceManager::ResourceManager() {
    const bool isNarrow = engine::GLView::shared().getFrameSize().width < kNarrowestHdWidth;
    std::vector<std::string> paths;
    // Three folders with their texture folders give six paths, from the most specific to the
    // common one. A view of 1024 by 768 starts with "resource/1024x768".
    for (const std::string& folder :
         std::array<std::string, 3>{resolutionFolder(), isNarrow ? "resource/sd" : "resource/hd", "resource/common"}) {
        paths.push_back(folder);
        paths.push_back(folder + "/textures");
    }
    files::setSearchPaths(std::move(paths));
}

ResourceManager::~ResourceManager() {
    _prefetch.reset();
    // The thread uses this object's cache and the package reader, so it has to end before the
    // reader is closed and the members are destroyed.
    stopLoadingThread();
    ResPkgMgr::CKroResLoader::sharedInstance()->close();
}

std::string ResourceManager::resolutionFolder() {
    const engine::Size frame = engine::GLView::shared().getFrameSize();
    std::ostringstream folder;
    folder << "resource/" << frame.width << 'x' << frame.height;
    return folder.str();
}

std::shared_ptr<FptNode> ResourceManager::loadConfiguration(std::string_view name, std::string_view folder) {
    return findConfiguration(name, folder, log::Level::Warning);
}

std::shared_ptr<FptNode> ResourceManager::loadOptionalConfiguration(std::string_view name, std::string_view folder) {
    return findConfiguration(name, folder, log::Level::Debug);
}

std::shared_ptr<FptNode> ResourceManager::findConfiguration(std::string_view name, std::string_view folder,
                                                            log::Level absenceLevel) {
    // Taken before the lock, so the logged time includes waiting for another load.
    const double start = engine::Clock::monotonicSeconds();
    const std::string key = engine::concat(folder, name);
    // Held for the whole load, so a second thread asking for the same tree waits and then finds it
    // cached. The mutex is not recursive: a thread must not load a configuration between its own
    // LockConf and UnlockConf.
    const std::lock_guard lock(_configurationLock);
    if (const auto cached = _configurations.find(key); cached != _configurations.end())
        return cached->second;

    const std::string package = engine::concat(folder, ResPkgMgr::GetPkgFileName(ResPkgMgr::kResTypeConfigurations));
    std::shared_ptr<FptNode> tree;
    // The default folder gives the package "configurations/rpfaac.rpf". If neither the item nor a
    // loose file exists, nothing is cached and a later request searches again.
    if (std::string block; !LoadDataFromRPFLoader(package, std::string(name), block)) {
        if (!files::exists(key)) {
            log::write(absenceLevel, "Configuration file ", files::fullPath(key), " not exist");
            return nullptr;
        }
        // Meant: only packed trees are ever read, so a loose file is noted and gives none.
        log::info("Loaded Configuration from File OK: ", name);
    } else if (name.ends_with(".json")) {
        tree = unpackFptree(std::move(block));
        if (!tree)
            log::warning("configuration ", key, " is damaged");
    }
    // An empty tree is cached as well, so a damaged item is unpacked and reported once and later
    // requests get the empty pointer at once.
    _configurations.emplace(key, tree);

    const double seconds = engine::Clock::monotonicSeconds() - start;
    _totalLoadSeconds += seconds;
    log::info("Loaded Configuration: ", name, " using time: ", seconds);
    log::info("Loaded Configuration total time:", _totalLoadSeconds);
    return tree;
}

bool ResourceManager::LoadDataFromRPFLoader(const std::string& package, const std::string& item, std::string& data) {
    // The shared reader has no lock of its own. This one is separate from the configuration lock
    // because the method can also be called directly.
    const std::lock_guard lock(_packageLock);
    std::vector<std::string> folders = files::searchPaths();
    // Without search paths, one empty folder makes the package name itself be tried.
    if (folders.empty())
        folders.emplace_back();
    for (const std::string& folder : folders) {
        const std::string path = files::fullPath(folder + package);
        // A package that is damaged or lacks the item does not end the search. A failed Load
        // leaves `data` untouched, so the next folder starts clean.
        if (files::exists(path) && ResPkgMgr::CKroResLoader::sharedInstance()->Load(path, item, data))
            return true;
    }
    return false;
}

void ResourceManager::loadConfigInThread() {
    // A thread that has finished stays joinable until it is joined, so repeated calls do not start
    // a second one.
    if (_loadingThread.joinable())
        return;

    std::vector<QueuedLoad> queue;
    queue.reserve(std::size(kPreloadedTables));
    for (const char* table : kPreloadedTables)
        queue.push_back({table, kConfigurationsFolder});
    // Both index files are loaded here, on the calling thread, because their entries make up the
    // rest of the queue.
    queueIndex(queue, kModelIndex, kModelsFolder);
    queueIndex(queue, kLayoutIndex, kConfigurationsFolder);

    // The loads above have made every static that the thread uses, so at exit it is joined before they go.
    [[maybe_unused]] static const int registered = std::atexit([] {
        // Registered once per process, so it looks the manager up at exit: destroyInstance may
        // have removed or replaced it since.
        if (instance())
            instance()->stopLoadingThread();
    });
    // The queue is copied into the thread, as the local one ends with this call. `this` stays
    // valid because the destructor joins the thread.
    _loadingThread = std::jthread([this, queue](const std::stop_token& stop) { loadQueue(queue, stop); });
}

void ResourceManager::queueIndex(std::vector<QueuedLoad>& queue, std::string_view index, std::string_view folder) {
    // The index itself comes from the default folder; `folder` applies to the files it names. A
    // missing index adds nothing.
    const auto tree = loadConfiguration(index);
    for (const auto& [groupName, group] : tree ? *tree : FptNode::none()) {
        if (group.empty())
            break;
        for (const auto& [entryName, file] : group)
            queue.push_back({file.data(), folder});
    }
}

void ResourceManager::loadQueue(const std::vector<QueuedLoad>& queue, const std::stop_token& stop) {
    const double start = engine::Clock::monotonicSeconds();
    log::info("=================== Begin loading config by thread ===================");
    for (const QueuedLoad& load : queue) {
        // Checked between loads, so a stop request waits for at most the load in progress.
        if (stop.stop_requested())
            break;
        // The result is dropped, since filling the cache is the purpose; a tree already requested
        // elsewhere is just looked up.
        loadConfiguration(load.name, load.folder);
    }
    log::info("=================== End loading using time: ", engine::Clock::monotonicSeconds() - start,
              " ===================");
}

// Does no harm when no thread was started, so the destructor and the exit handler can both call
// it. The caller must not hold the configuration lock, or the thread could wait for it forever
// while being joined.
void ResourceManager::stopLoadingThread() {
    // Assigning asks the old thread to stop and joins it.
    _loadingThread = {};
}

}  // namespace kro::Core
