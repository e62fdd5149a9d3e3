#pragma once

#include <string_view>

#include "Engine/Platform/Java.h"

namespace kro::Game::Around::Jni {

/// The named values of an analytics event, in the order added. A key or a text of 64 bytes or more drops its entry.
class TCAgentHelper {
public:
    void AddString(std::string_view key, std::string_view value);
    void AddInt(std::string_view key, int value);
    void AddFloat(std::string_view key, float value);

    const engine::java::RecordArray& values() const { return _values; }

private:
    template <class T>
    void add(std::string_view key, int type, const char* field, T value);

    engine::java::RecordArray _values{"cn/morvu/kro/JniTCAgentVal", {}};
};

}  // namespace kro::Game::Around::Jni
