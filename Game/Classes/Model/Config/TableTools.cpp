/*
 * Finds the nodes and overriding values that the configuration readers work from. The pointers
 * returned lead into the given node, so they hold only while it lives.
 */
#include "Model/Config/TableTools.h"

#include "Around/AppGlobal.h"

namespace kro::Game::Model {

std::vector<const FptNode*> valueNodes(const FptNode& node, std::string_view key) {
    const FptNode& list = node.child(key);
    if (list.kind() == FptNode::Kind::Leaf)
        return {&list};
    std::vector<const FptNode*> values;
    for (const auto& [name, value] : list)
        values.push_back(&value);
    return values;
}

std::vector<const FptNode*> numberedChildren(const FptNode& node, int limit) {
    std::vector<const FptNode*> children;
    for (int number = 1; number <= limit; ++number) {
        // Stops at the first gap: with "1", "2" and "4" it gives two children, so position and
        // number stay in step.
        const FptNode* child = node.get_child_optional(std::to_string(number));
        if (!child)
            break;
        children.push_back(child);
    }
    return children;
}

const boost::any& dynamicValue(std::string_view key) {
    // Before the application object exists, nothing is overridden.
    return AppGlobal::s_inst ? AppGlobal::s_inst->GetDyncConfig(key) : nothing<boost::any>();
}

}  // namespace kro::Game::Model
