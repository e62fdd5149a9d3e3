#pragma once

#include "Engine/Platform/JniBridge.h"

namespace kro::Game::Around::Jni {

/// A string argument of an exported function, as UTF-8.
class JavaText {
public:
    JavaText(JNIEnv* env, jstring text) : _text(engine::java::readString(env, text)) {}

    const char* orNull() const { return _text ? _text->c_str() : nullptr; }
    const char* orEmpty() const { return _text ? _text->c_str() : ""; }

private:
    std::optional<std::string> _text;
};

}  // namespace kro::Game::Around::Jni
