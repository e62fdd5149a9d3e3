#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KroFramework/Core/Entity.h"
#include "KroFramework/Layout/NodeLoaderProperty.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {

/// The built content on the real engine, with every atlas loaded. Any warning fails the test.
class Content : public testing::Test {
protected:
    explicit Content(engine::Size size = Stage::kDefaultSize);
    ~Content() override;

    static const FptNode& tree(std::string_view name);
    static const FptNode& definition(const std::string& model);

    /// The names of all models, such as "building.cannon".
    static std::vector<std::string> modelNames();

    /// The one value of a leaf, or all of a list.
    static std::vector<std::string> values(const FptNode& node);

    /// The skins that a row of a table asks of its model, level by level.
    static std::vector<std::string> skinsOf(const FptNode& row);

    /// Load properties whose owner takes every binding and answers to every button in `layout`; entities get the
    /// components of "common" and of `componentSet`.
    Core::NodeLoaderProperties anyOwnerFor(const FptNode& layout, const std::string& componentSet = {});

    /// A model as the game makes it, with its components, classes and bindings, in no scene.
    std::shared_ptr<Core::Entity> puppet(const std::string& model, const std::string& skin = {},
                                         const std::string& componentSet = {});

    void expectNoWarnings();

    Stage stage;

private:
    class AnyOwner;

    LogCapture _log{engine::log::Level::Warning};
    engine::Ref<AnyOwner> _owner;
};

}  // namespace kro::Testing
