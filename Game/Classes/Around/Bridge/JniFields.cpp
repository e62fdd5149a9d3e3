/*
 * Reads and writes the fields of a Java object by name. The getters look the field up with its JNI
 * type descriptor and then read it, while the setters leave both steps to setField. The caller
 * supplies the environment, which must belong to the current thread, and a class that matches the
 * object.
 */
#include "Around/Bridge/JniFields.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/JniBridge.h"

namespace kro::Game::Around::Jni {

namespace java = engine::java;

bool JNI_GetStringField(JNIEnv* env, jclass type, jobject object, const char* name, std::string& value) {
    jfieldID field = java::findField(env, type, name, "Ljava/lang/String;");
    if (!field)
        return false;
    // GetObjectField returns a new local reference. It is released below so that many reads within
    // one native call do not fill the reference table.
    auto* reference = static_cast<jstring>(env->GetObjectField(object, field));
    if (const auto text = java::readString(env, reference)) {
        value = *text;
        engine::log::debug(name, ':', value);
        env->DeleteLocalRef(reference);
    }
    // The field exists, so a null text is still a success; only `value` is left untouched.
    return true;
}

bool JNI_GetIntField(JNIEnv* env, jclass type, jobject object, const char* name, int& value) {
    jfieldID field = java::findField(env, type, name, "I");
    if (!field)
        return false;
    value = env->GetIntField(object, field);
    engine::log::debug(name, ':', value);
    return true;
}

bool JNI_GetLongField(JNIEnv* env, jclass type, jobject object, const char* name, std::int64_t& value) {
    // "J" is the JNI descriptor of a Java long, as "L" already starts a class name.
    jfieldID field = java::findField(env, type, name, "J");
    if (!field)
        return false;
    value = env->GetLongField(object, field);
    return true;
}

bool JNI_SetStringField(JNIEnv* env, jclass type, jobject object, const char* name, const std::string& value) {
    // The C++ type of `value` is all that tells setField which kind of field to write.
    return java::setField(env, type, object, name, value);
}

bool JNI_SetIntField(JNIEnv* env, jclass type, jobject object, const char* name, int value) {
    return java::setField(env, type, object, name, value);
}

bool JNI_SetLongField(JNIEnv* env, jclass type, jobject object, const char* name, std::int64_t value) {
    return java::setField(env, type, object, name, value);
}

bool JNI_SetFloatField(JNIEnv* env, jclass type, jobject object, const char* name, float value) {
    return java::setField(env, type, object, name, value);
}

}  // namespace kro::Game::Around::Jni
