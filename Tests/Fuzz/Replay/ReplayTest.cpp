#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Tests/Fuzz/Targets.h"

namespace kro::Fuzz {
namespace {

namespace fs = std::filesystem;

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
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        GetParam().run(bytes);
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets), [](const auto& info) {
    std::string name(info.param.name);
    std::erase(name, '-');
    return name;
});

}  // namespace
}  // namespace kro::Fuzz
