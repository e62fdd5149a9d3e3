#pragma once

#include <functional>
#include <string>

#include "Engine/Base/Object.h"

namespace KVTR {

/// The account login of the distribution channel that the app was published through.
class KVTRIChannel : public engine::Object {
public:
    /// A code of 0 is success. The text of a successful login is the channel's user id; a text may be null.
    using Callback = std::function<void(int code, const char* text)>;

    virtual KVTRIChannel* init();

    /// The login at launch, whose answer starts the loading scene. False when the Java side could not be asked.
    virtual bool login() { return true; }

    /// A login on behalf of `target`, which is held until the next login. Only success is reported.
    virtual bool login(engine::Object* target, Callback callback);

    /// An empty callback leaves the one of an earlier logout in place.
    virtual bool logout(Callback callback);

    virtual void OnLogin(int /*code*/, const char* /*text*/) {}
    virtual void OnLogout(int /*code*/, const char* /*text*/) {}

    /// Starts the loading scene.
    virtual void sceneStarter() = 0;

    /// Stays false: no channel keeps track of it.
    virtual bool isLogined() const { return _loggedIn; }
    virtual std::string getChannelName() const { return _channelName; }

    /// The "KRO_CHANNEL" meta-data value that chose this channel.
    std::string metaString;

protected:
    bool _loggedIn = false;
    std::string _channelName;
    engine::Ref<engine::Object> _loginTarget;
    Callback _loginCallback;
    Callback _logoutCallback;
};

}  // namespace KVTR
