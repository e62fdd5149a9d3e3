#pragma once

#include <string>
#include <string_view>

#include "Engine/Platform/Java.h"

/// Calls on the one object of a Java class, which its static `rtnObject` hands out. All answer false when the class
/// or the method is missing, and then leave their result alone.
namespace kro::Game::Around::Jni {

constexpr engine::java::Method methodOfObject(std::string_view classPath, std::string_view name,
                                              std::string_view signature) {
    return {classPath, name, signature, "rtnObject"};
}

bool JNI_CallVoidMethodReturnVoid(std::string_view classPath, std::string_view method);
bool JNI_CallIntMethodReturnVoid(std::string_view classPath, std::string_view method, int argument);
bool JNI_CallStringMethodReturnVoid(std::string_view classPath, std::string_view method, std::string_view argument);
bool JNI_CallVoidMethodReturnBoolean(std::string_view classPath, std::string_view method, bool& result);
bool JNI_CallVoidMethodReturnInt(std::string_view classPath, std::string_view method, int& result);

/// For these two a null or empty text also counts as a failure.
bool JNI_CallVoidMethodReturnString(std::string_view classPath, std::string_view method, std::string& result);
bool JNI_CallStringMethodReturnString(std::string_view classPath, std::string_view method, std::string_view argument,
                                      std::string& result);

/// The bridge's second log sink, which is switched off.
template <class... Pieces>
void GL(const Pieces&...) {}

}  // namespace kro::Game::Around::Jni
