#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <boost/any.hpp>

namespace kro::Utilities {

namespace detail {
void warnOfWrongType(const std::type_info& held, const std::type_info& wanted, std::string_view name);

template <class T>
using Stored = std::conditional_t<std::is_reference_v<T>, std::reference_wrapper<std::remove_reference_t<T>>, T>;

template <class T>
const T& defaultValue() requires(!std::is_reference_v<T>) {
    static const T empty{};
    return empty;
}

template <class T>
T defaultValue() requires std::is_reference_v<T> {
    using Referred = std::remove_reference_t<T>;
    if constexpr (std::is_const_v<Referred>) {
        return defaultValue<std::remove_const_t<Referred>>();
    } else {
        // The last caller may have written to it.
        static Referred scratch{};
        return scratch = Referred{};
    }
}

// An object rather than a function, so that an unqualified call can never find Boost's throwing `any_cast` instead.
template <class T>
struct AnyReader {
    const T& operator()(const boost::any& value, std::string_view name = {}) const {
        if (const auto* held = boost::any_cast<Stored<T>>(&value))
            return *held;
        if (!value.empty())
            warnOfWrongType(value.type(), typeid(Stored<T>), name);
        return defaultValue<T>();
    }
};
}  // namespace detail

/// `any_cast<T>(value)` refers to the held value when that is exactly a `T`, else to a static `T{}`. An empty value is
/// normal; one of another type (a text literal for `std::string`, an enum for int) also logs a warning, in which the
/// optional second argument names it. Never throws.
template <class T>
inline constexpr detail::AnyReader<T> any_cast{};

/// The same for a value made with `std::cref`.
template <class T>
inline constexpr detail::AnyReader<const T&> any_cast_cref{};

/// The same for a value made with `std::ref`.
template <class T>
inline constexpr detail::AnyReader<T&> any_cast_ref{};

/// Always overwrites `out`: with `T{}` when the value is empty or of another type.
template <class T>
void get_from_any(const boost::any& value, T& out) {
    out = any_cast<T>(value);
}

/// A value that `any_cast<T>` reads back. What is already a `boost::any` is passed on as it is.
template <class T, class Value>
boost::any makeAny(Value&& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<Value>, boost::any>) {
        return std::forward<Value>(value);
    } else {
        detail::Stored<T> stored = std::forward<Value>(value);
        return boost::any(std::move(stored));
    }
}

}  // namespace kro::Utilities
