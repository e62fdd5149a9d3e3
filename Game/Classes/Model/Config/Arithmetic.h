#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

/// Amounts and times come from servers and tables, so sums of them stop at the ends of `int` rather than overflow.
namespace kro::Game::Model {

constexpr int saturate(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

/// Drops the fraction; what is not a number gives 0.
constexpr int truncated(double value) {
    using Limits = std::numeric_limits<int>;
    return value == value ? static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max())) : 0;
}

constexpr int saturatingAdd(int a, int b) {
    return saturate(std::int64_t{a} + b);
}

constexpr int saturatingSub(int a, int b) {
    return saturate(std::int64_t{a} - b);
}

constexpr int saturatingMul(int a, int b) {
    return saturate(std::int64_t{a} * b);
}

/// The sum of what `term` gives for each item.
template <class Items, class Term>
int sumOf(const Items& items, Term term) {
    std::int64_t sum = 0;
    for (const auto& item : items)
        sum += std::invoke(term, item);
    return saturate(sum);
}

}  // namespace kro::Game::Model
