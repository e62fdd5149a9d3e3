/*
 * Turns loading work into sequences of actions, so that the running scene does it piece by piece
 * with frames drawn in between. Each stage builds a list of pauses, work and progress reports and
 * hands it to runStage, which starts the list and returns before the work is done. Models built by
 * a stage land in _models, where modelNamed and loadEntityWithModelName look them up; a name gives
 * null until its step has run.
 */
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Engine/Nodes/Scene.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/CallFunctionImmediately.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroGraphics/Models/Model.h"

namespace kro::Core {

using Utilities::CallFunctionImmediately;
using Utilities::NestedProgressIndicator;

namespace {

// The pauses let frames be drawn while a stage loads.
constexpr float kPauseAfterTexture = 0.05f;
constexpr float kPauseBeforeIndexEntry = 0.01f;

/// An action that reports one of `count` equal steps.
engine::Ref<engine::Action> reportStep(const ResourceManager::Progress& progress, std::size_t count) {
    // The captured copy of the shared pointer keeps a nested indicator alive until its last
    // report, long after walkIndex has dropped its own.
    return CallFunctionImmediately::create([progress, count] {
        if (progress)
            progress->step(1.0f / static_cast<float>(count));
    });
}

void runStage(engine::ActionList steps, const ResourceManager::Progress& progress) {
    // A stage with nothing to do is complete.
    if (steps.empty())
        steps.push_back(reportStep(progress, 1));
    if (engine::Scene* scene = engine::Director::shared().getRunningScene())
        scene->runAction(engine::sequence(std::move(steps)));
    else
        engine::log::error("a loading stage needs a running scene");
}

}  // namespace

void ResourceManager::loadTextures(const std::vector<std::string>& names, const Progress& progress) {
    engine::log::info(resolutionFolder());
    engine::ActionList steps;
    for (const std::string& name : names) {
        // The name is captured by value because the action runs after this call, when the caller's
        // vector may be gone.
        steps.push_back(CallFunctionImmediately::create([name] { sharedInstance()->loadTexture(name); }));
        steps.push_back(engine::delay(kPauseAfterTexture));
        steps.push_back(reportStep(progress, names.size()));
    }
    runStage(std::move(steps), progress);
}

void ResourceManager::cacheModels(const Progress& progress) {
    // Models stay cached, so a later call has nothing to queue and reports the whole stage at
    // once.
    if (_models.empty()) {
        walkIndex(kModelIndex, progress,
                  [](const std::string& name, const std::string& file) { sharedInstance()->buildModel(name, file); });
    } else if (progress) {
        progress->step(1);
    }
}

void ResourceManager::cacheUI(const Progress& progress) {
    walkIndex(kLayoutIndex, progress,
              [](const std::string&, const std::string& file) { sharedInstance()->loadConfiguration(file); });
}

// Each group has an equal share of the progress, and each entry an equal share of its group's.
void ResourceManager::walkIndex(std::string_view index, const Progress& progress, const IndexStep& step) {
    const auto groups = loadConfiguration(index);
    if (!groups)
        return;

    engine::ActionList steps;
    for (const auto& [groupKey, group] : *groups) {
        // With 4 groups and 5 entries in this one, each entry moves the overall progress by 1/4 *
        // 1/5 = 0.05.
        const Progress share = NestedProgressIndicator::nestedProgressIndicatorWithParent(progress, groups->size());
        // An empty group must still report its share: without this, one empty group out of four
        // would leave the total at 0.75.
        if (group.size() == 0)
            steps.push_back(reportStep(share, 1));
        for (const auto& [key, file] : group) {
            steps.push_back(engine::delay(kPauseBeforeIndexEntry));
            // Key "b" in group "a" becomes "a.b", the name under which buildModel stores a model
            // and modelNamed finds it.
            std::string name = groupKey + '.';
            name += key;
            // The bound call owns copies of the step and the name, as both must outlive this
            // function.
            steps.push_back(CallFunctionImmediately::create(std::bind_front(step, std::move(name), file.data())));
            steps.push_back(reportStep(share, group.size()));
        }
    }
    runStage(std::move(steps), progress);
}

void ResourceManager::buildModel(const std::string& name, const std::string& file) {
    const auto definition = loadConfiguration(file, kModelsFolder);
    if (!definition)
        return;
    // A model already stored under this name is kept, and the new one is dropped.
    if (auto model = makePooled<Graphics::Model>(definition))
        _models.try_emplace(name, std::move(model));
    else
        engine::log::error("Failed load model ", file);
}

const std::shared_ptr<const Graphics::Model>& ResourceManager::modelNamed(std::string_view name) const {
    // The result is a reference, so a miss needs a null pointer that outlives the call.
    static const std::shared_ptr<const Graphics::Model> none;
    const auto model = _models.find(name);
    return model != _models.end() ? model->second : none;
}

std::shared_ptr<Entity> ResourceManager::loadEntityWithModelName(std::string_view name,
                                                                 const NodeLoaderProperties& properties) {
    const auto& model = modelNamed(name);
    return model ? model->createEntityWithProperties(properties) : nullptr;
}

}  // namespace kro::Core
