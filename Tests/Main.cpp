#include <cstdlib>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Tests draw into a real GL context and mix real sound, but need neither a display nor a sound card. Many run at
    // once, so each rasterises on its own thread alone, and the driver keeps no shader cache, whose files in the home
    // folder they would share.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", /*overwrite=*/0);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
