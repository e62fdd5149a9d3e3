#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value, std::less<>>;

/// What a property list holds: nothing, a text, an array or a dictionary. Numbers and flags are kept as their text.
/// Read as a kind that it is not, a value is empty, zero or false.
class Value {
public:
    Value() = default;
    Value(std::string text) : _content(std::move(text)) {}
    Value(const char* text) : _content(std::string(text)) {}
    Value(Array array) : _content(std::move(array)) {}
    Value(Dictionary dictionary) : _content(std::move(dictionary)) {}

    bool isString() const { return std::holds_alternative<std::string>(_content); }
    bool isArray() const { return std::holds_alternative<Array>(_content); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(_content); }

    const std::string& asString() const;
    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    int asInt() const;
    float asFloat() const;

    /// True for any text but "", "0" and "false".
    bool asBool() const;

    /// A dictionary's entry, or a null value.
    const Value& operator[](std::string_view key) const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::string, Array, Dictionary> _content;
};

}  // namespace engine
