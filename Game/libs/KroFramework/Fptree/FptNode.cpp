/*
 * Looks up, reads and builds configuration trees. A dotted path is taken one key at a time: each
 * step scans a sibling chain for the first match, and a `read` overload turns the found text into
 * a typed value. One content slot holds either a text or a first child, so access goes through
 * `valueText` and `firstChild`, which check the kind first. The building methods link nodes and
 * texts that live in `FptStrStore`, which is why nothing here frees a link it replaces.
 */
#include "KroFramework/Fptree/FptNode.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Fptree/FptStrStore.h"

namespace kro {

namespace {

/// Compares without measuring the stored text first; most keys differ in their first bytes.
bool isKey(const char* stored, std::string_view key) {
    // A node without a key matches an empty key, so `findChild("")` finds the first entry of a
    // list.
    if (!stored)
        return key.empty();
    for (const char c : key) {
        // The zero test keeps the scan inside the stored text: for stored "a" and a key "a", zero
        // byte, "b", the terminator would otherwise match and be stepped over.
        if (c == '\0' || *stored++ != c)
            return false;
    }
    return *stored == '\0';
}

}  // namespace

FptEntry FptNodePtr::operator*() const {
    return {std::string(_child->key()), *_child};
}

FptNodePtr& FptNodePtr::operator++() {
    _child = _child->_next.get();
    return *this;
}

FptNodePtr FptNodePtr::operator++(int) {
    const FptNodePtr before = *this;
    ++*this;
    return before;
}

const FptNode& FptNode::none() {
    static constexpr FptNode kNone;
    return kNone;
}

const FptNode* FptNode::get_child_optional(std::string_view path) const {
    const std::size_t dot = path.find('.');
    const FptNode* node = findChild(path.substr(0, dot));
    // "font.size" finds "font" here and passes "size" on. There is no way back: if the first
    // "font" lacks "size", a second "font" is not tried.
    return node && dot != std::string_view::npos ? node->get_child_optional(path.substr(dot + 1)) : node;
}

const FptNode& FptNode::child(std::string_view path) const {
    const FptNode* node = get_child_optional(path);
    return node ? *node : none();
}

const FptNode* FptNode::get_child_i(std::string_view key) const {
    return findChild(key);
}

FptNode* FptNode::findChild(std::string_view key) const {
    FptNode* node = firstChild();
    while (node && !isKey(node->_key.get(), key))
        node = node->_next.get();
    return node;
}

std::string FptNode::get(std::string_view path, std::string_view fallback) const {
    const FptNode* node = get_child_optional(path);
    return std::string(node ? node->text() : fallback);
}

void FptNode::read(std::string& value) const {
    value = text();
}

void FptNode::read(int& value) const {
    value = engine::toInt(text());
}

void FptNode::read(float& value) const {
    value = static_cast<float>(engine::toDouble(text()));
}

void FptNode::read(bool& value) const {
    value = text() == "true";
}

void FptNode::read(engine::Point& value) const {
    value = engine::parsePoint(text());
}

void FptNode::read(engine::Size& value) const {
    value = engine::parseSize(text());
}

void FptNode::read(engine::Rect& value) const {
    value = engine::parseRect(text());
}

void FptNode::traverse() const {
    if (!engine::log::isOn(engine::log::Level::Debug))
        return;
    engine::log::debug(" ", _key.get() ? key() : "NULL", " : ");
    for (const auto& [childKey, node] : *this) {
        if (node.empty())
            engine::log::debug(childKey, " : ", node.text());
        else
            node.traverse();
    }
}

FptNode::FptNode(const char* key) {
    if (key)
        _key.set(FptStrStore::putOneStr(key));
}

void FptNode::put(const char* key, const char* value) {
    FptNode* leaf = FptStrStore::putNode(FptNode(key));
    leaf->assign(value);
    add_child(leaf);
}

void FptNode::add_child(FptNode* child) {
    // A leaf is refused because its content slot holds its text, which `setOnlyChild` would
    // overwrite.
    if (!child || empty())
        return;
    FptNode* last = firstChild();
    if (!last) {
        setOnlyChild(child);
        return;
    }
    // Each append walks the whole chain. The count grows by one whatever follows `child`, so it
    // must arrive without siblings.
    while (FptNode* next = last->_next.get())
        last = next;
    last->_next.set(child);
    _count.set(size() + 1);
}

void FptNode::put_child(const char* key, const FptNode& node) {
    FptNode* copy = FptStrStore::putNode(node);
    // The copy brings along the source's next link; uncut, the source's siblings would appear as
    // further children while the count says 1.
    copy->_next.set(nullptr);

    FptNode* holder = findChild(view(key));
    if (!holder) {
        holder = FptStrStore::putNode(FptNode(key));
        // `add_child` does nothing to a leaf, so a leaf is turned into an object here and loses
        // its value.
        if (empty())
            setOnlyChild(holder);
        else
            add_child(holder);
    }
    // Whatever children the holder had are no longer reachable from it.
    holder->setOnlyChild(copy);
}

void FptNode::assign(const char* value) {
    if (size() > 0)
        return;
    _kind = Kind::Leaf;
    _content.set(FptStrStore::putOneStr(view(value)));
    _next.set(nullptr);
}

void FptNode::setOnlyChild(FptNode* child) {
    _kind = Kind::Object;
    _content.set(child);
    _count.set(1);
}

}  // namespace kro
