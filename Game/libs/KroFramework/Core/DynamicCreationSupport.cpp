/*
 * Answers the node loader's questions about a class by running its describe once for each. A hook
 * builds a LayoutBindings around the question and the name, lets describe offer its entries, and
 * reads the result back. isAsked picks the one entry that may answer, and so decides whether the
 * hook succeeds.
 */
#include "KroFramework/Core/DynamicCreationSupport.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/ClassRegistry.h"

namespace kro::Core {

bool DynamicCreationSupport::onAssignCustomProperty(const FptEntry& property) {
    LayoutBindings layout(*this, LayoutBindings::Question::Property, property.first);
    layout._value = &property.second;
    describe(layout);
    return layout._answered;
}

bool DynamicCreationSupport::onAssignMember(const std::string& name, engine::Object*& object, int mode) {
    using enum LayoutBindings::Question;
    LayoutBindings layout(*this, mode == kAssign ? AssignMember : FetchMember, name);
    // The object goes in for an assignment and comes out for a fetch. When no entry answers, the
    // caller's pointer comes back unchanged.
    layout._object = object;
    describe(layout);
    object = layout._object;
    return layout._answered;
}

Selector DynamicCreationSupport::onResolveSelector(const std::string& name) {
    LayoutBindings layout(*this, LayoutBindings::Question::Button, name);
    describe(layout);
    if (!layout._answered)
        return {};
    // A cross-cast, as the hook class itself does not derive from engine::Object; it gives null
    // for a host that is not one.
    return {dynamic_cast<engine::Object*>(this), std::move(layout._handler)};
}

const char* DynamicCreationSupport::className() const {
    return Utilities::classNameOf(typeid(*this));
}

bool LayoutBindings::isAsked(Question question, std::string_view name) {
    if (_answered || question != _question || name != _name)
        return false;
    // Marks the question as settled, so a later entry of the same name, such as one from a base
    // class, is passed over.
    _answered = true;
    return true;
}

void LayoutBindings::warnOfWrongType(const std::type_info& wanted) const {
    // bindMember calls this only when there is an object, so it can be dereferenced for its
    // concrete type.
    engine::log::warning("member \"", _name, "\" of ", _host.className(), " is a ", Utilities::classNameOf(wanted),
                         ", but the layout binds a ", Utilities::classNameOf(typeid(*_object)));
}

}  // namespace kro::Core
