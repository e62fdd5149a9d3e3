#pragma once

#include <cstdint>
#include <string>

#include <jni.h>

/// The fields of a Java object, by name. All answer false when the class has no such field.
namespace kro::Game::Around::Jni {

/// A null field leaves `value` alone.
bool JNI_GetStringField(JNIEnv* env, jclass type, jobject object, const char* name, std::string& value);
bool JNI_GetIntField(JNIEnv* env, jclass type, jobject object, const char* name, int& value);
bool JNI_GetLongField(JNIEnv* env, jclass type, jobject object, const char* name, std::int64_t& value);

bool JNI_SetStringField(JNIEnv* env, jclass type, jobject object, const char* name, const std::string& value);
bool JNI_SetIntField(JNIEnv* env, jclass type, jobject object, const char* name, int value);
bool JNI_SetLongField(JNIEnv* env, jclass type, jobject object, const char* name, std::int64_t value);
bool JNI_SetFloatField(JNIEnv* env, jclass type, jobject object, const char* name, float value);

}  // namespace kro::Game::Around::Jni
