// The entry of one fuzzer. The build names its target, as in `kTargets`, in KRO_FUZZ_TARGET.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Engine/Base/Log.h"
#include "Tests/Fuzz/Targets.h"

namespace {

constexpr auto kTarget =
    std::ranges::find(kro::Fuzz::kTargets, std::string_view(KRO_FUZZ_TARGET), &kro::Fuzz::Target::name) -> run;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are logged, and a fuzzer makes millions of them.
    engine::log::setThreshold(engine::log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kTarget(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
