/*
 * Looks up texts by id in the current language and formats numbers and durations for display. The
 * language source is asked again at each lookup, so a change of language shows in the next text.
 * Durations take their unit names from the same lookup, so a unit without a text leaves its bare
 * number.
 */
#include "KroFramework/Utilities/Texts.h"

#include <array>

#include "Engine/Base/Log.h"
#include "KroFramework/Resources/ResourceManager.h"

namespace kro::Utilities {

namespace {

struct TimeUnit {
    int seconds;
    std::string_view tid;
};

// Must run from the largest unit to the smallest, since each unit passes its remainder on to the
// next.
constexpr std::array kTimeUnits{
    TimeUnit{24 * 60 * 60, "TID_TIME_DAYS"},
    TimeUnit{60 * 60, "TID_TIME_HOURS"},
    TimeUnit{60, "TID_TIME_MINS"},
    TimeUnit{1, "TID_TIME_SECS"},
};

std::function<std::string()>& languageSource() {
    static std::function<std::string()> source;
    return source;
}

std::string currentLanguage() {
    return languageSource() ? languageSource()() : "CN";
}

std::optional<std::string> findText(std::string_view tid) {
    const auto texts = Core::ResourceManager::sharedInstance()->loadOptionalConfiguration("texts.json");
    return texts ? texts->child(tid).get_optional<std::string>(currentLanguage()) : std::nullopt;
}

enum class Zeros { Shown, Hidden };

/// Writes up to `unitCount` units, starting with the largest that is not zero.
std::string formatDuration(int seconds, int unitCount, Zeros zeros) {
    std::string text;
    if (seconds < 0)
        return text;
    for (const TimeUnit& unit : kTimeUnits) {
        const int amount = seconds / unit.seconds;
        seconds %= unit.seconds;
        const bool isFirst = text.empty();
        // Leading zeros are skipped without using up a unit, but the last unit is written even
        // when zero, so 0 seconds still gives "0s".
        if (isFirst && amount == 0 && &unit != &kTimeUnits.back())
            continue;
        if (isFirst || amount > 0 || zeros == Zeros::Shown)
            text += engine::concat(amount, getStringByTID(unit.tid));
        // A hidden zero counts as well: with two units, 3605 seconds give "1h" and not "1h5s".
        if (--unitCount == 0)
            break;
    }
    return text;
}

}  // namespace

void setLanguageSource(std::function<std::string()> source) {
    languageSource() = std::move(source);
}

std::string getStringByTID(std::string_view tid) {
    if (tid.empty())
        return {};
    if (auto text = findText(tid))
        return std::move(*text);
    engine::log::warning("no text \"", tid, "\" in language ", currentLanguage());
    return {};
}

std::string strSpaceNum(long long value) {
    constexpr int kGroupSize = 3;
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // Works from the right, so an insertion does not shift the positions still to come: 1234567
    // gets spaces at 4 and then at 1. The sign is no digit, so -123 stays whole.
    for (auto position = std::ssize(text) - kGroupSize; position > firstDigit; position -= kGroupSize)
        text.insert(text.begin() + position, ' ');
    return text;
}

std::string getTime2BySec(int seconds) {
    return formatDuration(seconds, 2, Zeros::Hidden);
}

std::string getTime4BySec(int seconds) {
    return formatDuration(seconds, 4, Zeros::Shown);
}

}  // namespace kro::Utilities
