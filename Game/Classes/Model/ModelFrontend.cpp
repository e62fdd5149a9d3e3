/*
 * Keeps one process-wide frontend pointer, and hands out a do-nothing frontend while it is null.
 */
#include "Model/ModelFrontend.h"

namespace kro::Game::Model {
namespace {

ModelFrontend* installedFrontend = nullptr;

}  // namespace

void ModelFrontend::install(ModelFrontend* frontend) {
    // Nothing is deleted here, so install null before the installed frontend is destroyed, or
    // `current` returns a dangling reference.
    installedFrontend = frontend;
}

ModelFrontend& ModelFrontend::current() {
    static ModelFrontend none;
    return installedFrontend ? *installedFrontend : none;
}

}  // namespace kro::Game::Model
