#pragma once

#include <functional>
#include <map>

#include <jni.h>

#include "Engine/Platform/Java.h"

namespace engine::java {

/// Java calls into a real virtual machine, from the main thread.
class JniBridge : public Bridge {
public:
    explicit JniBridge(JavaVM* vm) : _vm(vm) {}

    bool has(const Method& method) override;
    std::optional<Value> call(const Method& method, std::span<const Value> arguments) override;

private:
    JNIEnv* environment() const;
    jclass findClass(JNIEnv* env, std::string_view path);
    jmethodID findMethod(JNIEnv* env, const Method& method);
    jobject receiverOf(JNIEnv* env, const Method& method);
    jvalue toJava(JNIEnv* env, const Value& value);
    jobjectArray toJava(JNIEnv* env, const RecordArray& array);

    JavaVM* _vm;

    // Global references, kept for as long as the library is loaded.
    std::map<std::string, jclass, std::less<>> _classes;
};

/// These go through UTF-16, because JNI's own "modified UTF-8" garbles characters beyond the basic plane.
jstring newString(JNIEnv* env, std::string_view text);
std::optional<std::string> readString(JNIEnv* env, jstring text);

/// Clears a pending exception, and tells whether there was one.
bool clearException(JNIEnv* env);

/// Sets a field by name; false when the class has no such field of that type.
bool setField(JNIEnv* env, jclass type, jobject object, const char* name, int value);
bool setField(JNIEnv* env, jclass type, jobject object, const char* name, std::int64_t value);
bool setField(JNIEnv* env, jclass type, jobject object, const char* name, float value);
bool setField(JNIEnv* env, jclass type, jobject object, const char* name, std::string_view value);

/// Null when there is no such field.
jfieldID findField(JNIEnv* env, jclass type, const char* name, const char* signature);

}  // namespace engine::java
