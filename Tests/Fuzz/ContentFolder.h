#pragma once

#include <cstdlib>
#include <filesystem>

#include "Tests/Support/Folders.h"

namespace kro::Fuzz {

/// The sample content. The fuzzers' own build has none, so scripts/fuzz names another build's.
inline std::filesystem::path contentFolder() {
    const char* named = std::getenv("KRO_FUZZ_CONTENT");
    return named ? std::filesystem::path(named) : Testing::contentFolder();
}

}  // namespace kro::Fuzz
