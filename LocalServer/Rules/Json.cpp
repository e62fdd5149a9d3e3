/*
 * Writes JSON by joining finished pieces of text: a string is escaped once, when its value is
 * made, and arrays and objects then copy the texts of their parts unchanged.
 */
#include "LocalServer/Rules/Json.h"

#include "Engine/Base/Text.h"

namespace kro::Server {

Json::Json(const std::string& text) : _text("\"") {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    for (const char character : text) {
        // Unsigned, so that the bytes of UTF-8 beyond ASCII are not taken for control characters
        // and pass through as they are.
        const auto code = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\')
            _text += engine::concat('\\', character);
        else if (code < ' ')
            _text += engine::concat("\\u00", kHexDigits[code / 16], kHexDigits[code % 16]);
        else
            _text += character;
    }
    _text += '"';
}

Json Json::verbatim(std::string text) {
    Json value(0);
    value._text = std::move(text);
    return value;
}

Json Json::real(double number) {
    return verbatim(engine::concat(number));
}

Json Json::array(const std::vector<Json>& elements) {
    std::string text;
    for (const Json& element : elements)
        text += (text.empty() ? "" : ",") + element._text;
    return verbatim('[' + text + ']');
}

Json& Json::set(std::string_view key, const Json& value) {
    // Reopens the object by dropping its closing brace. A key set twice is written twice.
    _text.pop_back();
    _text += engine::concat(_text == "{" ? "" : ",", Json(std::string(key))._text, ':', value._text, '}');
    return *this;
}

}  // namespace kro::Server
