/*
 * Reads a value as the kind the caller asks for and falls back to an empty one on a mismatch, so
 * lookups can be chained without checks. Numbers and flags are parsed anew from the text on each
 * call.
 */
#include "Engine/Base/Value.h"

#include "Engine/Base/Text.h"

namespace engine {
namespace {

template <class T>
const T& orEmpty(const T* found) {
    // Static, so that the reference given back outlives this call.
    static const T kEmpty;
    return found ? *found : kEmpty;
}

}  // namespace

const std::string& Value::asString() const {
    return orEmpty(std::get_if<std::string>(&_content));
}

const Array& Value::asArray() const {
    return orEmpty(std::get_if<Array>(&_content));
}

const Dictionary& Value::asDictionary() const {
    return orEmpty(std::get_if<Dictionary>(&_content));
}

int Value::asInt() const {
    return toInt(asString());
}

float Value::asFloat() const {
    return toFloat(asString());
}

bool Value::asBool() const {
    const std::string& text = asString();
    return !text.empty() && text != "0" && text != "false";
}

const Value& Value::operator[](std::string_view key) const {
    const Dictionary& entries = asDictionary();
    const auto entry = entries.find(key);
    // A missing key gives a null value, whose own lookups give null again, so `value["a"]["b"]`
    // works without "a".
    return orEmpty(entry != entries.end() ? &entry->second : nullptr);
}

}  // namespace engine
