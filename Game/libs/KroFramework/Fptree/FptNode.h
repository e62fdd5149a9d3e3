#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/Base/Geometry.h"

namespace kro {

class FptNode;

/// A child with its key: `for (const auto& [key, child] : node)`. The entries of a list have empty keys.
using FptEntry = std::pair<const std::string, const FptNode&>;

/// Walks the children of a node in their stored order.
class FptNodePtr {
public:
    using iterator_category = std::input_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = FptEntry;
    using reference = FptEntry;
    using pointer = void;

    FptNodePtr() = default;
    explicit FptNodePtr(const FptNode* child) : _child(child) {}

    FptEntry operator*() const;
    FptNodePtr& operator++();
    FptNodePtr operator++(int);
    bool operator==(const FptNodePtr&) const = default;

private:
    const FptNode* _child = nullptr;
};

/// A node of a configuration tree: a leaf with a value text, or an object with children. Any thread may read it.
///
/// A path is keys joined by dots. Keys are case-sensitive and may repeat; lookups take the first match. A node owns
/// nothing: it, and any copy of it, is good for as long as the shared pointer to its tree's root is held.
class FptNode {
public:
    enum class Kind : std::uint8_t { None = 0, Object = 1, Leaf = 3 };

    /// The empty node, which stands for "no configuration": no key, no value, no children.
    constexpr FptNode() = default;
    static const FptNode& none();

    Kind kind() const { return _kind; }

    /// True exactly for a leaf, so not for the empty node. JSON's `{}` and `[]` are leaves with an empty value.
    bool empty() const { return _kind == Kind::Leaf; }

    std::string_view key() const { return view(_key.get()); }

    /// The value text, which is empty unless this is a leaf.
    std::string_view text() const { return view(valueText()); }
    std::string data() const { return std::string(text()); }

    /// The number of children.
    int size() const { return _count.get(); }
    FptNodePtr begin() const { return FptNodePtr(firstChild()); }
    FptNodePtr end() const { return {}; }

    /// The node at a path, or null.
    const FptNode* get_child_optional(std::string_view path) const;
    const FptNode* get_child_optional_i(std::string_view path) const { return get_child_optional(path); }

    /// The node at a path, or the empty node: `for (const auto& [name, skin] : model.child("skins"))`.
    const FptNode& child(std::string_view path) const;

    /// One step only, so the key may hold a dot.
    const FptNode* get_child_i(std::string_view key) const;

    /// The value at a path, or the default when the path names no node.
    std::string get(std::string_view path, std::string_view fallback) const;
    std::string get(std::string_view path, const char* fallback) const { return get(path, view(fallback)); }
    int get(std::string_view path, int fallback) const { return get_optional<int>(path).value_or(fallback); }
    float get(std::string_view path, float fallback) const { return get_optional<float>(path).value_or(fallback); }
    bool get(std::string_view path, bool fallback) const { return get_optional<bool>(path).value_or(fallback); }

    template <class T>
    std::optional<T> get_optional(std::string_view path) const {
        const FptNode* node = get_child_optional(path);
        return node ? node->get_value_optional<T>() : std::nullopt;
    }

    /// This node's value as a text, an int or a float (the number it starts with, else 0), a bool (true only for
    /// "true"), or an engine point, size or rectangle.
    template <class T>
    T get_value() const {
        T value{};
        read(value);
        return value;
    }

    /// The argument only chooses the type; it is not a default.
    template <class T>
    T get_value(T) const {
        return get_value<T>();
    }
    std::string get_value(const char*) const { return data(); }

    /// Always engaged.
    template <class T>
    std::optional<T> get_value_optional() const {
        return get_value<T>();
    }

    /// Dumps the tree to the log, at debug level.
    void traverse() const;

    // Building, for tools and tests, on one thread. Texts and nodes go to `FptStrStore` and stay for good.

    /// A node with a key (none for null) and nothing else.
    explicit FptNode(const char* key);

    /// Appends a leaf, beside any other child of that key.
    void put(const char* key, const char* value);

    /// Appends the node itself, which must outlive this one. Like `put`, it does nothing to a leaf.
    void add_child(FptNode* child);

    /// Makes a copy of `node` the only child of this node's child `key`, which is added when there is none.
    void put_child(const char* key, const FptNode& node);

    /// Turns a node without children into a leaf with no next sibling.
    void assign(const char* value);

private:
    friend class FptNodePtr;
    friend class FptreePacker;
    friend class FptreeUnpacker;

    /// A field that may lie at any address: a packed block becomes a tree in place, and its records are not aligned.
    template <class T, std::size_t kWidth = sizeof(T)>
    class Unaligned {
    public:
        // A slot holds a pointer's own bytes, so the size of a pointer is meant.
        T get() const {
            T value;
            std::memcpy(&value, _bytes, sizeof value);  // NOLINT(bugprone-sizeof-expression)
            return value;
        }
        void set(T value) { std::memcpy(_bytes, &value, sizeof value); }  // NOLINT(bugprone-sizeof-expression)

    private:
        unsigned char _bytes[kWidth]{};
    };

    template <class T>
    using Slot = Unaligned<T*, sizeof(std::int64_t)>;

    static std::string_view view(const char* text) { return text ? text : ""; }

    const char* valueText() const { return empty() ? static_cast<const char*>(_content.get()) : nullptr; }
    FptNode* firstChild() const { return _kind == Kind::Object ? static_cast<FptNode*>(_content.get()) : nullptr; }
    FptNode* findChild(std::string_view key) const;
    void setOnlyChild(FptNode* child);

    void read(std::string& value) const;
    void read(int& value) const;
    void read(float& value) const;
    void read(bool& value) const;
    void read(engine::Point& value) const;
    void read(engine::Size& value) const;
    void read(engine::Rect& value) const;

    // The layout of `FptNodePacked`.
    Slot<const char> _key;
    Slot<void> _content;  // a leaf's value text, an object's first child
    Slot<FptNode> _next;
    Unaligned<std::int32_t> _count;
    Kind _kind = Kind::None;
    [[maybe_unused]] unsigned char _reserved[3]{};
};

namespace Utilities {

/// Reads a node's own value into a field, as `FptNode::get_value` does.
template <class T>
void get_from_fpt(const FptNode& node, T& out) {
    out = node.get_value<T>();
}

}  // namespace Utilities

}  // namespace kro
