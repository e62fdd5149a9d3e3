#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kro::Server {

/// A JSON value that is being written.
///
///     Json::object().set("code", 0).set("rewards", Json::array(rewards)).text()
class Json {
public:
    Json(std::int64_t number) : _text(std::to_string(number)) {}
    Json(const std::string& text);

    static Json real(double number);
    static Json array(const std::vector<Json>& elements);
    static Json object() { return verbatim("{}"); }

    /// Adds a member to an object.
    Json& set(std::string_view key, const Json& value);

    const std::string& text() const { return _text; }

private:
    static Json verbatim(std::string text);

    std::string _text;
};

}  // namespace kro::Server
