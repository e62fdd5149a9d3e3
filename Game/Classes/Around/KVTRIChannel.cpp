/*
 * Stores the target and callbacks for a later answer; SdkChannel calls these versions before it
 * asks the SDK.
 */
#include "Around/KVTRIChannel.h"

namespace KVTR {

KVTRIChannel* KVTRIChannel::init() {
    _loggedIn = false;
    return this;
}

bool KVTRIChannel::login(engine::Object* target, Callback callback) {
    _loginTarget = target;
    _loginCallback = std::move(callback);
    return true;
}

bool KVTRIChannel::logout(Callback callback) {
    if (callback)
        _logoutCallback = std::move(callback);
    return true;
}

}  // namespace KVTR
