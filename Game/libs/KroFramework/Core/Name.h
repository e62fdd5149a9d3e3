#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace kro {

/// The name of a message, an event, a parameter or a property: a text with its hash. Names are equal when their texts
/// are. Constants are made by the compiler, so they cost nothing at start-up and are ready in any static initialiser:
///
///     inline constexpr Name REQUEST_PLAY_EFFECT = "@game#request#object#play#effect@";
///     inline constexpr Key<int> PARAMETER_LEVEL = "@parameter#level@";
///
/// A name made at run time looks its text up in a table that keeps it for good, so no name ever dangles. That takes a
/// lock: on a hot path, use a constant.
class Name {
public:
    constexpr Name() = default;
    constexpr Name(std::string_view text)
        : _text(std::is_constant_evaluated() ? text : intern(text)), _hash(hashOf(text)) {}
    constexpr Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    constexpr std::string_view text() const { return _text; }
    constexpr operator std::string_view() const { return _text; }
    std::string str() const { return std::string(_text); }
    constexpr std::size_t hash() const { return _hash; }

    friend constexpr bool operator==(const Name& a, const Name& b) {
        return a._hash == b._hash && a._text.size() == b._text.size() &&
               ((!std::is_constant_evaluated() && a._text.data() == b._text.data()) || a._text == b._text);
    }

    template <std::convertible_to<std::string_view> Text>
    friend constexpr bool operator==(const Name& name, const Text& text) requires(!std::derived_from<Text, Name>) {
        return name._text == std::string_view(text);
    }

private:
    static std::string_view intern(std::string_view text);

    // FNV-1a.
    static constexpr std::uint32_t hashOf(std::string_view text) {
        std::uint32_t hash = kHashBasis;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * kHashPrime;
        return hash;
    }

    static constexpr std::uint32_t kHashBasis = 2166136261;
    static constexpr std::uint32_t kHashPrime = 16777619;

    std::string_view _text;
    std::uint32_t _hash = kHashBasis;
};

/// The name of a parameter or a property that always holds a `T`. Values are read by exact type, so this is the safe
/// way to declare one: what is stored through a key is converted to `T`, and reads need not spell the type.
/// `Key<const X&>` travels as `std::cref` and `Key<X&>` as `std::ref`. A name whose type varies is a plain `Name`.
template <class T>
class Key : public Name {
public:
    constexpr Key(const char* text) : Name(text) {}
};

struct NameHash {
    std::size_t operator()(const Name& name) const noexcept { return name.hash(); }
};

/// A table by name. A lookup neither hashes nor allocates, and entries stay where they are while others are added.
template <class T>
using NameMap = std::unordered_map<Name, T, NameHash>;

}  // namespace kro
