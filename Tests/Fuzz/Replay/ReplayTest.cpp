#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Tests/Fuzz/Targets.h"

namespace kro::Fuzz {
namespace {

namespace fs = std::filesystem;

// Inputs/<target>/ holds the seeds, and Inputs/<target>/failed/ every input that once crashed, hung or read out of
// bounds there. Each must now pass, quickly.
TEST(FuzzReplay, EveryTargetTakesItsSeedsAndTheInputsThatOnceFailed) {
    int inputs = 0;
    for (const Target& target : kTargets) {
        const fs::path folder = fs::path(KRO_FUZZ_INPUTS) / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            target.run(bytes);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace kro::Fuzz
