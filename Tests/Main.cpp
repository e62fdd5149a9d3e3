#include <cstdlib>

#include <gmock/gmock.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    // Tests draw into a real GL context and mix real sound, but need neither a display nor a sound card. Many run at
    // once, so each rasterises on its own thread alone, and the driver keeps no shader cache: its writer thread would
    // still be running when the leak check stops the process at exit, and the tests would share files in the home.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", /*overwrite=*/0);

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for now, while this is the only thread. At exit the libraries' teardown can leave a thread half
    // gone, and the leak checker then crashes in place of reporting.
    __lsan_do_leak_check();
#endif
    return result;
}
