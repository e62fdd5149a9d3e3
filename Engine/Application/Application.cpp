#include "Engine/Application/Application.h"

namespace engine {
namespace {

Application* currentApplication = nullptr;

}  // namespace

Application::Application() {
    currentApplication = this;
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
