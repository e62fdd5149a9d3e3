/*
 * Walks the tree below a panel and lists the visible parts whose boxes leave the area inside its
 * frame. The transform to panel space is carried down and extended at each level, so boxes of any
 * depth are compared with the same rectangle. A part that is reported is not searched further, so
 * one misplaced group gives one entry rather than one for each child.
 */
#include "Tests/Support/Frames.h"

#include <cmath>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/TextHolder.h"

namespace kro::Testing {
namespace {

using engine::Node;
using engine::Rect;
using engine::Transform;

/// The first text in a part, which names it best; else its class.
std::string nameOf(const Node& node) {
    if (const auto* label = dynamic_cast<const engine::TextHolder*>(&node); label && !label->getString().empty())
        return '"' + label->getString() + '"';
    for (const auto& child : node.getChildren()) {
        // A leading quote tells a text that was found from a class name, which is only the
        // fallback.
        if (std::string name = nameOf(*child); name.front() == '"')
            return name;
    }
    return boost::core::demangle(typeid(node).name());
}

std::string describe(const Node& node, const Rect& box) {
    const auto round = [](float value) { return std::to_string(std::lround(value)); };
    return nameOf(node) + " at {" + round(box.minX()) + ", " + round(box.minY()) + ", " + round(box.size.width) +
           " x " + round(box.size.height) + "}";
}

}  // namespace

std::vector<std::string> partsOffThePanel(const Node& panel, const std::function<bool(const Node&)>& isList,
                                          PanelFrame frame) {
    const engine::Size size = panel.getContentSize();
    // With the default frame a 400 x 300 panel leaves x from 20 to 380 and y from 28 to 300. Only
    // the sides and the bottom are narrowed; `above` raises the upper limit.
    const Rect inside{{frame.side, frame.bottom},
                      {size.width - 2 * frame.side, size.height - frame.bottom + frame.above}};
    std::vector<std::string> found;
    // The function needs a named type because it calls itself.
    const std::function<void(const Node&, const Transform&)> visit = [&](const Node& parent, const Transform& toPanel) {
        for (const auto& child : parent.getChildren()) {
            // A hidden part is skipped with everything in it.
            if (!child->isVisible())
                continue;
            const Transform childToPanel = child->nodeToParentTransform().then(toPanel);
            // A menu is as large as the screen, and only its buttons are seen.
            const bool hasBox = !dynamic_cast<const engine::Menu*>(child.get()) && child->getContentSize().width > 0 &&
                                child->getContentSize().height > 0;
            // A part without a box of its own isn't judged, but its children still are.
            if (hasBox) {
                const Rect box = childToPanel.apply(Rect{{}, child->getContentSize()});
                // Half a point is how far drawing rounds.
                constexpr float kSlack = 0.5f;
                if (box.minX() < inside.minX() - kSlack || box.maxX() > inside.maxX() + kSlack ||
                    box.minY() < inside.minY() - kSlack || box.maxY() > inside.maxY() + kSlack) {
                    found.push_back(describe(*child, box));
                    continue;
                }
            }
            // The first test is needed because calling an empty std::function throws. Without a
            // predicate no part counts as a list.
            if (!(isList && isList(*child)))
                visit(*child, childToPanel);
        }
    };
    // The identity makes the panel's own space the reference. The panel itself is not judged.
    visit(panel, Transform{});
    return found;
}

}  // namespace kro::Testing
