#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/Base/Log.h"
#include "KroFramework/Fptree/FptNode.h"
#include "KroFramework/Layout/NodeLoaderProperty.h"

namespace kro::Graphics {
class Model;
}

namespace kro::Utilities {
class ProgressIndicator;
}

namespace kro::Core {

class Entity;

/// The way to game content: configuration trees, textures, models and layouts. `loadConfiguration` and
/// `LoadDataFromRPFLoader` are for any thread, the rest for the main thread.
class ResourceManager {
public:
    using Progress = std::shared_ptr<Utilities::ProgressIndicator>;

    static constexpr std::string_view kConfigurationsFolder = "configurations/";
    static constexpr std::string_view kModelsFolder = "models/";

    /// The first call comes on the main thread. It installs the engine's search paths for the view's frame size:
    /// "resource/WxH", "resource/hd" (or "/sd" below a width of 480) and "resource/common", each followed by its
    /// "/textures".
    static ResourceManager* sharedInstance();

    /// Lets the loading thread finish its current load, joins it, and drops the manager with all it has cached.
    /// The host calls it before it takes the engine down.
    static void destroyInstance();

    /// Does nothing: what is cached stays until `destroyInstance`.
    void cleanup() {}

    /// The tree of a ".json" item of the package "rpfaac.rpf" in that folder, cached for good; empty, with a warning,
    /// when it is missing or damaged. A loose file never gives a tree.
    std::shared_ptr<FptNode> loadConfiguration(std::string_view name, std::string_view folder = kConfigurationsFolder);

    /// The same for a configuration that need not exist, whose absence is logged only at debug level.
    std::shared_ptr<FptNode> loadOptionalConfiguration(std::string_view name,
                                                       std::string_view folder = kConfigurationsFolder);

    /// Starts a thread that warms the cache with the tables, the model definitions and the layouts. Nobody needs to
    /// wait for it: a tree is loaded once, by whoever asks first.
    void loadConfigInThread();

    /// Appends an item of the first package of that name on the search paths that has it.
    bool LoadDataFromRPFLoader(const std::string& package, const std::string& item, std::string& data);

    /// Hold off every configuration load in between.
    void LockConf() { _configurationLock.lock(); }
    void UnlockConf() { _configurationLock.unlock(); }

    /// Caches a texture and its sprite frames, from the package "rpfaab.rpf" or from files. A name may end in a pixel
    /// format (".i4444", ".i5551" or ".i565"), which is no part of the texture's key.
    void loadTexture(const std::string& name);

    /// Reads, and decodes when pixels are drawn, the textures of those names on a thread of its own, a few ahead of
    /// `loadTexture`, which then has only to hand each to the GPU. A name is fetched for one `loadTexture` only.
    void prefetchTextures(const std::vector<std::string>& names);

    /// These spread their work over frames, as actions of the running scene, and step `progress` to 1.
    void loadTextures(const std::vector<std::string>& names, const Progress& progress);
    void cacheModels(const Progress& progress);
    void cacheUI(const Progress& progress);

    /// A model that `cacheModels` has built, such as "character.worker"; else an empty pointer.
    const std::shared_ptr<const Graphics::Model>& modelNamed(std::string_view name) const;

    /// A new entity of a model; empty when there is no such model.
    std::shared_ptr<Entity> loadEntityWithModelName(std::string_view name, const NodeLoaderProperties& properties = {});

    ResourceManager();
    ~ResourceManager();

private:
    struct QueuedLoad {
        std::string name;
        std::string_view folder;
    };

    // Both indexes have two levels: groups, and in each the names of files.
    static constexpr std::string_view kModelIndex = "models.json";
    static constexpr std::string_view kLayoutIndex = "ui.json";

    using IndexStep = std::function<void(const std::string& name, const std::string& file)>;

    static std::string resolutionFolder();

    std::shared_ptr<FptNode> findConfiguration(std::string_view name, std::string_view folder,
                                               engine::log::Level absenceLevel);
    void queueIndex(std::vector<QueuedLoad>& queue, std::string_view index, std::string_view folder);
    void loadQueue(const std::vector<QueuedLoad>& queue, const std::stop_token& stop);
    void stopLoadingThread();

    struct TexturePrefetch;
    struct DropPrefetch {
        void operator()(TexturePrefetch* prefetch) const;
    };

    std::optional<std::string> readTextureFile(const std::string& file, std::string_view kind, const std::string& name);
    std::optional<std::string> readTexture(const std::string& base);
    void walkIndex(std::string_view index, const Progress& progress, const IndexStep& step);
    void buildModel(const std::string& name, const std::string& file);

    std::map<std::string, std::shared_ptr<const Graphics::Model>, std::less<>> _models;
    std::map<std::string, std::shared_ptr<FptNode>> _configurations;

    // A configuration load holds the first lock throughout and takes the second for its package read.
    std::mutex _configurationLock;
    std::mutex _packageLock;
    double _totalLoadSeconds = 0;

    std::jthread _loadingThread;
    std::unique_ptr<TexturePrefetch, DropPrefetch> _prefetch;
};

}  // namespace kro::Core
