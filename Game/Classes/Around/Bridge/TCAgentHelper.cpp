/*
 * Collects typed key and value records for Java. The public methods choose the type number and the
 * matching field, and add appends the record.
 */
#include "Around/Bridge/TCAgentHelper.h"

namespace kro::Game::Around::Jni {
namespace {

// Counted in bytes: 63 pass and 64 do not, so 21 three-byte UTF-8 characters still fit.
constexpr std::size_t kTooLong = 64;
enum ValueType { kString = 1, kInt = 2, kFloat = 3 };

}  // namespace

template <class T>
void TCAgentHelper::add(std::string_view key, int type, const char* field, T value) {
    if (key.size() < kTooLong)
        _values.records.push_back({{{"strKey", std::string(key)}, {"nType", type}, {field, std::move(value)}}});
}

void TCAgentHelper::AddString(std::string_view key, std::string_view value) {
    if (value.size() < kTooLong)
        add(key, kString, "strVal", std::string(value));
}

void TCAgentHelper::AddInt(std::string_view key, int value) {
    add(key, kInt, "nVal", value);
}

void TCAgentHelper::AddFloat(std::string_view key, float value) {
    add(key, kFloat, "fVal", value);
}

}  // namespace kro::Game::Around::Jni
