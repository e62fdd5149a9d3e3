#pragma once

#include <functional>

#include "Engine/Base/Object.h"

/// Two logins through Tencent Weibo that stand beside the channels. No screen starts either of them. A target is held
/// until the next login, and the function is called only while there is one.
namespace kro::Game::Around::third {

class CTencentAgent {
public:
    /// A failure has null texts and the sex -1.
    using Function = std::function<void(int code, const char* oid, const char* nick, const char* head, int sex)>;

    static bool Login(engine::Object* target, Function function);
    static bool Logout();
    static void OnLoginComplete(int code, const char* oid, const char* nick, const char* head, int sex);

private:
    static inline engine::Ref<engine::Object> s_pTargetOnLogin;
    static inline Function s_pFuncOnLogin;
};

class TencentChannel {
public:
    /// A failure has a null text.
    using Function = std::function<void(int code, const char* text)>;

    static bool Login(engine::Object* target, Function function);
    static bool Logout();
    static void OnLoginComplete(int code, const char* text);

private:
    static inline engine::Ref<engine::Object> s_pTargetOnLogin;
    static inline Function s_pFuncOnLogin;
};

}  // namespace kro::Game::Around::third
