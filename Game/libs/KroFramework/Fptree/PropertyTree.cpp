/*
 * Turns JSON into a packed block in steps: parse it to a property tree, check that the packed form
 * can hold it, build nodes with `clone`, and pack those. The check must come before `clone`, which
 * passes texts on as C strings and would cut them at a zero byte.
 */
#include "KroFramework/Fptree/PropertyTree.h"

#include <sstream>
#include <stdexcept>

#include <boost/property_tree/json_parser.hpp>

#include "Engine/Base/Text.h"
#include "KroFramework/Fptree/FptStrStore.h"
#include "KroFramework/Fptree/PackedTree.h"

namespace kro {

namespace pt = boost::property_tree;

namespace {

/// Why a packed block cannot hold the tree, or null.
const char* findObstacle(const pt::ptree& tree, int depth) {
    // The same limit as the unpacker's: depth 200 passes and 201 does not, so a block made here is
    // not rejected for its nesting.
    if (depth > kMaxFptreeDepth)
        return "the nesting is too deep";
    for (const auto& [key, child] : tree) {
        if ((key + child.data()).find('\0') != std::string::npos)
            return "a text holds a zero byte";
        if (const char* obstacle = findObstacle(child, depth + 1))
            return obstacle;
    }
    return nullptr;
}

}  // namespace

FptNode* clone(const pt::ptree& tree, const char* key) {
    FptNode* node = FptStrStore::putNode(FptNode(key));
    for (const auto& [childKey, child] : tree) {
        // For a property tree `empty` means without children, unlike `FptNode::empty`, so `{}` and
        // `[]` become leaves with an empty text.
        if (child.empty())
            node->put(childKey.c_str(), child.data().c_str());
        else
            node->add_child(clone(child, childKey.c_str()));
    }
    return node;
}

std::string packJson(std::string_view json, std::string_view name) {
    pt::ptree tree;
    try {
        std::istringstream stream{std::string(json)};
        pt::read_json(stream, tree);
    } catch (const pt::json_parser_error& error) {
        throw std::runtime_error(engine::concat(name, ':', error.line(), ": ", error.message()));
    }
    if (const char* obstacle = findObstacle(tree, 0))
        throw std::runtime_error(engine::concat(name, ": ", obstacle));

    FptreePacker packer;
    // The block holds copies, but the nodes remain in `FptStrStore`, so each successful call adds
    // to it for good.
    packer.Pack(clone(tree));
    return packer.block();
}

}  // namespace kro
