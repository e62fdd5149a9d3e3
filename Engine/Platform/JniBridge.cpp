/*
 * Turns a `Method` and its arguments into JNI calls, and the result back into a `Value`. `call`
 * gets the thread's environment, looks up the class and the method, fetches a receiver for an
 * instance method, converts the arguments and lets `invoke` choose the JNI function by the return
 * type in the signature. Classes are cached as global references, while the local ones made during
 * a call go with its `LocalFrame`. Exceptions from lookups and from the method itself are cleared
 * here, because hardly any JNI function may run while one is pending.
 */
#include "Engine/Platform/JniBridge.h"

#include "Engine/Base/Log.h"

namespace engine::java {
namespace {

// The room that a frame guarantees at the least.
constexpr jint kLocalReferences = 32;

/// Frees every local reference that is made while it lives.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : _env(env) { _env->PushLocalFrame(kLocalReferences); }
    // Null carries no reference out, so a local reference made inside the frame must not be used
    // after it.
    ~LocalFrame() { _env->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* _env;
};

/// Calls a static method when `receiver` is null. Of objects, only strings come back.
Value invoke(JNIEnv* env, jclass type, jobject receiver, jmethodID id, std::string_view signature, const jvalue* args) {
    // The return type follows the closing parenthesis: "(ILjava/lang/String;)Z" ends with ")Z" and
    // takes the boolean call.
    if (signature.ends_with(")V")) {
        receiver ? env->CallVoidMethodA(receiver, id, args) : env->CallStaticVoidMethodA(type, id, args);
        return {};
    }
    if (signature.ends_with(")Z"))
        return (receiver ? env->CallBooleanMethodA(receiver, id, args)
                         : env->CallStaticBooleanMethodA(type, id, args)) != 0;
    if (signature.ends_with(")I"))
        return receiver ? env->CallIntMethodA(receiver, id, args) : env->CallStaticIntMethodA(type, id, args);

    jobject result =
        receiver ? env->CallObjectMethodA(receiver, id, args) : env->CallStaticObjectMethodA(type, id, args);
    // The exception check comes first, as the string must not be read while one is pending; it
    // stays pending for `call` to clear. A null string and an object of another class both give
    // the empty alternative.
    if (env->ExceptionCheck() || !result || !signature.ends_with(")Ljava/lang/String;"))
        return {};
    return readString(env, static_cast<jstring>(result)).value_or("");
}

// A null field id must not reach JNI, so a field that was not found only turns the answer to
// false.
template <class T>
bool setFieldWith(void (JNIEnv::*set)(jobject, jfieldID, T), JNIEnv* env, jobject object, jfieldID field, T value) {
    if (field)
        (env->*set)(object, field, value);
    return field != nullptr;
}

}  // namespace

// Does not try the receiver getter, so `call` can still give nothing where this answered true.
bool JniBridge::has(const Method& method) {
    JNIEnv* env = environment();
    return env && findMethod(env, method);
}

std::optional<Value> JniBridge::call(const Method& method, std::span<const Value> arguments) {
    JNIEnv* env = environment();
    jmethodID id = env ? findMethod(env, method) : nullptr;
    if (!id)
        return std::nullopt;

    // Covers the receiver, the converted arguments and the returned object. A string result is
    // already copied into `result` when the frame ends.
    const LocalFrame frame(env);
    jobject receiver = nullptr;
    if (!method.receiverGetter.empty()) {
        receiver = receiverOf(env, method);
        // A getter that is absent, that threw or that gave null ends the call here.
        if (!receiver)
            return std::nullopt;
    }

    std::vector<jvalue> converted;
    for (const Value& argument : arguments)
        converted.push_back(toJava(env, argument));

    Value result = invoke(env, findClass(env, method.classPath), receiver, id, method.signature, converted.data());
    // Must follow `invoke` directly. After a throw the value in `result` means nothing, so it is
    // dropped.
    if (clearException(env)) {
        log::warning("Java method ", method.classPath, '.', method.name, " threw an exception");
        return std::nullopt;
    }
    return result;
}

JNIEnv* JniBridge::environment() const {
    void* env = nullptr;
    // On a thread the virtual machine does not know yet, `GetEnv` leaves `env` null and the thread
    // is attached. When that fails too, the answer is null, which `has` and `call` check.
    if (_vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_EVERSION)
        log::error("Failed to get the environment using GetEnv()");
    else if (!env && _vm->AttachCurrentThread(&env, nullptr) != JNI_OK)
        log::error("Failed to get the environment using AttachCurrentThread()");
    return static_cast<JNIEnv*>(env);
}

jclass JniBridge::findClass(JNIEnv* env, std::string_view path) {
    if (const auto known = _classes.find(path); known != _classes.end())
        return known->second;

    const LocalFrame frame(env);
    jclass local = env->FindClass(std::string(path).c_str());
    if (clearException(env))
        return nullptr;
    // The global reference outlives the frame that frees `local`. A failed lookup is not
    // remembered, so the next call tries again.
    return _classes[std::string(path)] = static_cast<jclass>(env->NewGlobalRef(local));
}

jmethodID JniBridge::findMethod(JNIEnv* env, const Method& method) {
    jclass type = findClass(env, method.classPath);
    if (!type)
        return nullptr;
    // JNI wants null-terminated strings, which a `string_view` does not promise.
    const std::string name(method.name), signature(method.signature);
    jmethodID id = method.receiverGetter.empty() ? env->GetStaticMethodID(type, name.c_str(), signature.c_str())
                                                 : env->GetMethodID(type, name.c_str(), signature.c_str());
    // A method that is not found raises an exception besides giving null.
    return clearException(env) ? nullptr : id;
}

jobject JniBridge::receiverOf(JNIEnv* env, const Method& method) {
    // The getter is described without a getter of its own, so `findMethod` looks for a static
    // method.
    jmethodID getter = findMethod(env, {method.classPath, method.receiverGetter, "()Ljava/lang/Object;"});
    if (!getter)
        return nullptr;
    jobject receiver = env->CallStaticObjectMethod(findClass(env, method.classPath), getter);
    return clearException(env) ? nullptr : receiver;
}

// A `jvalue` is a union without a tag, so the argument's type must fit the method's parameter:
// `true` fills `z`, 7 fills `i`, and strings and arrays fill `l`.
jvalue JniBridge::toJava(JNIEnv* env, const Value& value) {
    if (const auto* flag = std::get_if<bool>(&value))
        return {.z = *flag};
    if (const auto* number = std::get_if<int>(&value))
        return {.i = *number};
    if (const auto* text = std::get_if<std::string>(&value))
        return {.l = newString(env, *text)};
    if (const auto* array = std::get_if<RecordArray>(&value))
        return {.l = toJava(env, *array)};
    return {.l = nullptr};
}

jobjectArray JniBridge::toJava(JNIEnv* env, const RecordArray& array) {
    jclass type = findClass(env, array.classPath);
    jmethodID constructor = type ? env->GetMethodID(type, "<init>", "()V") : nullptr;
    if (clearException(env) || !constructor)
        return nullptr;

    // Made outside the frames of the loop, so that it outlives them.
    jobjectArray objects = env->NewObjectArray(static_cast<jsize>(array.records.size()), type, nullptr);
    jsize index = 0;
    for (const Record& record : array.records) {
        // One frame for each record, so the number of live references does not grow with the
        // array. The array itself keeps the stored objects alive.
        const LocalFrame frame(env);
        jobject object = env->NewObject(type, constructor);
        if (clearException(env))
            return nullptr;
        // The type held in the variant picks the `setField` overload. A field the class lacks is
        // skipped, as the answer is not looked at.
        for (const auto& field : record.fields)
            std::visit([&](const auto& value) { setField(env, type, object, field.first.c_str(), value); },
                       field.second);
        env->SetObjectArrayElement(objects, index++, object);
    }
    return objects;
}

jstring newString(JNIEnv* env, std::string_view text) {
    const std::u16string units = utf8ToUtf16(text);
    // The length counts UTF-16 units: an emoji of four UTF-8 bytes is two units.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::optional<std::string> readString(JNIEnv* env, jstring text) {
    if (!text)
        return std::nullopt;
    std::u16string units(env->GetStringLength(text), u'\0');
    // Copies into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

bool clearException(JNIEnv* env) {
    const bool pending = env->ExceptionCheck();
    if (pending)
        env->ExceptionClear();
    return pending;
}

jfieldID findField(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jfieldID field = env->GetFieldID(type, name, signature);
    return clearException(env) ? nullptr : field;
}

// The signature must match the declared type of the Java field exactly: an `int` finds only an "I"
// field, never a "J" one.
bool setField(JNIEnv* env, jclass type, jobject object, const char* name, int value) {
    return setFieldWith<jint>(&JNIEnv::SetIntField, env, object, findField(env, type, name, "I"), value);
}

bool setField(JNIEnv* env, jclass type, jobject object, const char* name, std::int64_t value) {
    return setFieldWith<jlong>(&JNIEnv::SetLongField, env, object, findField(env, type, name, "J"), value);
}

bool setField(JNIEnv* env, jclass type, jobject object, const char* name, float value) {
    return setFieldWith<jfloat>(&JNIEnv::SetFloatField, env, object, findField(env, type, name, "F"), value);
}

bool setField(JNIEnv* env, jclass type, jobject object, const char* name, std::string_view value) {
    const LocalFrame frame(env);
    jfieldID field = findField(env, type, name, "Ljava/lang/String;");
    return setFieldWith<jobject>(&JNIEnv::SetObjectField, env, object, field, newString(env, value));
}

}  // namespace engine::java
