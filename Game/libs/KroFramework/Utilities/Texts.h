#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kro::Utilities {

/// Says where the language code ("CN", "EN" or "RU") comes from; it is asked at every lookup. Without a source, "CN".
void setLanguageSource(std::function<std::string()> source);

/// The text of an id of "texts.json" in the current language. A missing one is empty, and a warning unless the id
/// itself is empty.
std::string getStringByTID(std::string_view tid);

/// Digits in groups of three: "-1 234 567".
std::string strSpaceNum(long long value);

/// The largest unit and, unless it is zero, the next one: "1h", "1h1m". Empty for a negative duration.
std::string getTime2BySec(int seconds);

/// Every unit from the largest down: "1h0m1s". Empty for a negative duration.
std::string getTime4BySec(int seconds);

}  // namespace kro::Utilities
