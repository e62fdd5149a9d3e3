#pragma once

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"

namespace kro::Game::Model::Data {

/// The moments from which a new user can start to count. The dynamic configuration picks one.
enum class StatPoint { SceneReady = 1, ListsArrived = 2 };

inline void reachStatPoint(StatPoint point) {
    if (AppGlobal::s_inst->DyncConfig_NewUserStatPoint() == static_cast<int>(point))
        Around::Jni::CSysUtil::EnableStat();
}

}  // namespace kro::Game::Model::Data
