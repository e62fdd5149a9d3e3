#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Around/AppGlobal.h"
#include "Model/GameModel.h"
#include "Tests/Fuzz/Targets.h"

namespace kro::Fuzz {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public testing::TestWithParam<Target> {};

// Inputs/<target>/ holds the seeds, and Inputs/<target>/failed/ every input that once crashed, hung or read out of
// bounds there. Each must now pass, quickly. Some targets hold a whole game, and a process holds one, so CTest runs
// each target in its own.
TEST_P(FuzzReplay, TakesItsSeedsAndTheInputsThatOnceFailed) {
    const fs::path folder = fs::path(KRO_FUZZ_INPUTS) / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int inputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        GetParam().run(contentOf(entry.path()));
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets), [](const auto& info) {
    std::string name(info.param.name);
    std::erase(name, '-');
    return name;
});

// An input that fails must fail again alone, so what one input leaves in the model, here a line of chat, is gone for
// the next; and the servers end with their input, so that a fault on their way out shows in the input that caused it.
TEST(FuzzDispatch, GivesEachInputAModelThatHasJustLoggedIn) {
    const auto chatLines = [] { return Game::Model::GameModel::sharedInstance()->chatLines().size(); };
    std::size_t afterLogin = 0;
    std::string webUrl;
    dispatchFrames("", [&] {
        afterLogin = chatLines();
        webUrl = AppGlobal::s_inst->webBaseUrl;
    });
    EXPECT_FALSE(httplib::Client(webUrl).Post("/uptcfg"));
    std::size_t afterChat = 0;
    dispatchFrames(contentOf(fs::path(KRO_FUZZ_INPUTS) / "dispatch" / "chat"), [&] { afterChat = chatLines(); });
    ASSERT_EQ(afterChat, afterLogin + 1);
    std::size_t afterNext = 0;
    dispatchFrames("", [&] { afterNext = chatLines(); });
    EXPECT_EQ(afterNext, afterLogin);

    // The application outlives the model, and what it shows goes with the input too: the refusal's offer to reload.
    const auto reloadOffered = [] { return AppGlobal::s_inst->reloadDialogShown; };
    bool offered = false;
    dispatchFrames(contentOf(fs::path(KRO_FUZZ_INPUTS) / "dispatch" / "refusal"), [&] { offered = reloadOffered(); });
    ASSERT_TRUE(offered);
    dispatchFrames("", [&] { offered = reloadOffered(); });
    EXPECT_FALSE(offered);
}

}  // namespace
}  // namespace kro::Fuzz
