#include "Engine/Application/Application.h"

#include <malloc.h>

namespace engine {
namespace {

Application* currentApplication = nullptr;

#ifdef M_MMAP_THRESHOLD
// Loads, battles and reloads make many short-lived blocks of a few hundred kilobytes to a few megabytes. The C library
// raises its threshold for mapping a block of its own each time such a block is freed, and from then on cuts them from
// the heap, whose holes then keep it from shrinking: after twenty rounds of battle, replay and reload the process held
// 2% more. With the threshold fixed, each goes back to the system when freed.
constexpr int kLeastMappedBlock = 256 << 10;
#endif

}  // namespace

Application::Application() {
    currentApplication = this;
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, kLeastMappedBlock);
#endif
}

Application::~Application() {
    if (currentApplication == this)
        currentApplication = nullptr;
}

Application* Application::current() {
    return currentApplication;
}

TargetPlatform Application::targetPlatform() {
#ifdef __ANDROID__
    return TargetPlatform::Android;
#else
    return TargetPlatform::Desktop;
#endif
}

}  // namespace engine
