/*
 * Calls a method on a Java class's single object and reports success as a bool. Each function
 * fixes one JNI signature, lets methodOfObject describe the target, and turns the optional answer
 * into a return value and an out parameter. Functions with a result pass through take, and those
 * for text through takeText first.
 */
#include "Around/Bridge/JniCalls.h"

namespace kro::Game::Around::Jni {
namespace {

namespace java = engine::java;

template <class T>
bool take(std::optional<T> answer, T& result) {
    if (answer)
        result = std::move(*answer);
    // Moving the value out leaves the optional engaged, so this still tells whether there was an
    // answer.
    return answer.has_value();
}

bool takeText(std::optional<std::string> answer, std::string& result) {
    // An empty optional also differs from "", so it gets past the first test and is refused by
    // take. An answer of "" stops at the first test, and `result` keeps its old value.
    return answer != "" && take(std::move(answer), result);
}

}  // namespace

bool JNI_CallVoidMethodReturnVoid(std::string_view classPath, std::string_view method) {
    // A void method has no value to hand back; the optional only says whether the call was made.
    return java::call(methodOfObject(classPath, method, "()V")).has_value();
}

bool JNI_CallIntMethodReturnVoid(std::string_view classPath, std::string_view method, int argument) {
    return java::call(methodOfObject(classPath, method, "(I)V"), {argument}).has_value();
}

bool JNI_CallStringMethodReturnVoid(std::string_view classPath, std::string_view method, std::string_view argument) {
    return java::call(methodOfObject(classPath, method, "(Ljava/lang/String;)V"), {std::string(argument)}).has_value();
}

bool JNI_CallVoidMethodReturnBoolean(std::string_view classPath, std::string_view method, bool& result) {
    return take(java::callFor<bool>(methodOfObject(classPath, method, "()Z")), result);
}

bool JNI_CallVoidMethodReturnInt(std::string_view classPath, std::string_view method, int& result) {
    return take(java::callFor<int>(methodOfObject(classPath, method, "()I")), result);
}

bool JNI_CallVoidMethodReturnString(std::string_view classPath, std::string_view method, std::string& result) {
    return takeText(java::callFor<std::string>(methodOfObject(classPath, method, "()Ljava/lang/String;")), result);
}

bool JNI_CallStringMethodReturnString(std::string_view classPath, std::string_view method, std::string_view argument,
                                      std::string& result) {
    const auto target = methodOfObject(classPath, method, "(Ljava/lang/String;)Ljava/lang/String;");
    return takeText(java::callFor<std::string>(target, {std::string(argument)}), result);
}

}  // namespace kro::Game::Around::Jni
