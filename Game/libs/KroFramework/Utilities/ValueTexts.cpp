/*
 * Turns short texts into numbers, points, sizes, scales and colours. Blanks are trimmed first,
 * then the strict readers accept a number only if it fills the whole text. Colours go through the
 * brace list splitter and then through the strict float reader, so one bad part rejects the whole
 * colour.
 */
#include "KroFramework/Utilities/ValueTexts.h"

#include <array>
#include <charconv>
#include <cmath>

#include "Engine/Base/Log.h"

namespace kro::Utilities {

namespace {

template <class Number>
std::optional<Number> strictNumber(std::string_view text) {
    std::string_view digits = trimBlanks(text);
    // `from_chars` does not take a plus sign, so one is removed. "+-5" keeps its plus and fails,
    // where it would otherwise pass as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-"))
        digits.remove_prefix(1);

    Number number{};
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // Comparing `stop` with `end` rejects "12px". `from_chars` also reads "inf" and "nan" as
    // floats, which the last test turns away.
    if (error == std::errc() && stop == end && std::isfinite(number))
        return number;
    engine::log::warning("\"", text, "\" is not a number");
    return std::nullopt;
}

std::optional<std::array<float, 3>> threeNumbers(const std::string& text) {
    std::vector<std::string> parts;
    if (!divideStringIntoFragment(text, parts, 3, 3))
        return std::nullopt;
    const auto first = strictFloat(parts[0]), second = strictFloat(parts[1]), third = strictFloat(parts[2]);
    if (!first || !second || !third)
        return std::nullopt;
    return std::array{*first, *second, *third};
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<float> strictFloat(std::string_view text) {
    return strictNumber<float>(text);
}

std::optional<int> strictInt(std::string_view text) {
    return strictNumber<int>(text);
}

std::uint8_t lowByte(float number) {
    // `fmod` brings the number into the range of an int before the cast. 300 gives 44, -1 wraps to
    // 255, and a number that is not finite gives 0.
    return std::isfinite(number) ? static_cast<std::uint8_t>(static_cast<int>(std::fmod(number, 256.0f))) : 0;
}

engine::Point relativePoint(std::string_view text, engine::Size whole) {
    // The text is not trimmed here, so the percent sign must be its very first character. "%{0.5,
    // 1}" of 200 by 100 gives (100, 100).
    if (!text.starts_with('%'))
        return engine::parsePoint(text);
    const engine::Point fractions = engine::parsePoint(text.substr(1));
    return {fractions.x * whole.width, fractions.y * whole.height};
}

engine::Size relativeSize(std::string_view text, engine::Size whole) {
    const auto [width, height] = relativePoint(text, whole);
    return {width, height};
}

std::optional<engine::Point> scaleFromString(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty())
        return std::nullopt;
    if (text.starts_with('{'))
        return engine::parsePoint(text);
    if (const auto factor = strictFloat(text))
        return engine::Point{*factor, *factor};
    return std::nullopt;
}

bool divideStringIntoFragment(const std::string& text, std::vector<std::string>& parts, int minimum, int maximum) {
    std::string_view list = trimBlanks(text);
    // The last opening brace must be the first character and the first closing brace the last one,
    // which rules out nested and repeated lists.
    if (list.size() < 2 || list.rfind('{') != 0 || list.find('}') != list.size() - 1)
        return false;

    list = list.substr(1, list.size() - 2);
    for (auto comma = list.find(','); comma != std::string_view::npos; comma = list.find(',')) {
        parts.emplace_back(trimBlanks(list.substr(0, comma)));
        // A run of commas separates only once, so "{1,,2}" has two parts. A comma at the end still
        // leaves an empty last part, and "{}" has one empty part.
        list.remove_prefix(std::min(list.find_first_not_of(',', comma), list.size()));
    }
    parts.emplace_back(trimBlanks(list));

    // Entries that `parts` held before the call count too, so the limits fit the list only when
    // the caller passes an empty vector.
    if (parts.size() >= static_cast<unsigned>(minimum) && parts.size() <= static_cast<unsigned>(maximum))
        return true;
    parts.clear();
    return false;
}

engine::Color3 colorFromString(const std::string& text) {
    const auto fractions = threeNumbers(text);
    if (!fractions)
        return engine::kBlack;
    const auto [red, green, blue] = *fractions;
    return {byteOfFraction(red), byteOfFraction(green), byteOfFraction(blue)};
}

std::optional<engine::Color4F> hsbcolorFromString(const std::string& text) {
    const auto numbers = threeNumbers(text);
    if (!numbers)
        return std::nullopt;
    const auto [hue, saturation, brightness] = *numbers;
    return engine::Color4F{hue, saturation, brightness};
}

}  // namespace kro::Utilities
