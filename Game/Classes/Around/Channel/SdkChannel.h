#pragma once

#include <string>
#include <string_view>

#include "Around/Channel/ChannelTable.h"
#include "Around/KVTRIChannel.h"

namespace KVTR {

/// The login of any channel, as its row describes it. A user id is also the account's password, so none is logged.
class SdkChannel : public KVTRIChannel {
public:
    /// Drops the one channel object, for a host that takes the game down while the process goes on.
    static void destroyShared() { _channel.reset(); }

    const ChannelRow& row() const { return _row; }

    KVTRIChannel* init() override;
    bool login() override;
    bool login(engine::Object* target, Callback callback) override;
    bool logout(Callback callback) override;

    void OnLogin(int code, const char* text) override;
    void OnLogIn(int code, const char* json);
    void OnLogout(int code, const char* text) override;

    void sceneStarter() override;
    void startSceneAfter(float seconds);

protected:
    explicit SdkChannel(const ChannelRow& row) : _row(row) {}

    /// The process has one channel object, made by whoever asks first. Null when it is of another class.
    template <class Channel>
    static Channel* sharedOf() {
        if (!_channel)
            _channel = engine::make<Channel>();
        return dynamic_cast<Channel*>(_channel.get());
    }

    void noteAnswer() const;
    /// Stores the account and tells whoever asked for the login; true when somebody was told. An empty id is no
    /// account.
    bool acceptAccount(const std::string& userId);

private:
    bool callSdk(std::string_view method, std::string_view failureEvent) const;

    static inline engine::Ref<SdkChannel> _channel;

    const ChannelRow& _row;
};

}  // namespace KVTR
