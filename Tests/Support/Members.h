#pragma once

#include <stdexcept>
#include <string>

#include "Engine/Nodes/MenuItem.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Testing {

/// What a layout bound into `owner` under that name, as a `T`: null when it bound nothing of that kind there, and when
/// `owner` takes no bindings.
template <class T = engine::Node, class Owner>
T* memberOf(Owner& owner, const std::string& name) {
    engine::Object* object = nullptr;
    if (auto* layout = dynamic_cast<Core::DynamicCreationSupport*>(&owner))
        layout->onAssignMember(name, object, Core::DynamicCreationSupport::kFetch);
    return dynamic_cast<T*>(object);
}

/// What the dialog on top binds under that name.
template <class T = engine::MenuItem>
T& memberOfDialog(const std::string& name) {
    Game::UI::Dialog* dialog = Game::UI::currentUI()->getCurrentDialog();
    if (!dialog)
        throw std::runtime_error("no dialog is open to bind " + name);
    T* bound = memberOf<T>(*dialog, name);
    if (!bound)
        throw std::runtime_error("the dialog binds no " + name);
    return *bound;
}

}  // namespace kro::Testing
