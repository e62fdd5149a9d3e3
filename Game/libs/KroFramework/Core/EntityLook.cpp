#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroGraphics/Models/Model.h"
#include "KroGraphics/Models/ModelSkin.h"

namespace kro::Core {

namespace log = engine::log;

void Entity::changeSkin(const std::string& name, const std::string& defaultName) {
    if (!_model) {
        log::warning("skin ", name, " is asked of an entity without a model");
        return;
    }
    auto skin = _model->skinOfName(name);
    if (!skin && !defaultName.empty())
        skin = _model->skinOfName(defaultName);

    if (skin) {
        _currentSkin = skin;
        skin->active(this);
    } else if (defaultName.empty()) {
        log::warning("Default skin name is empty");
    } else {
        log::warning("skin name ", defaultName, " not found!");
    }
}

void Entity::runAnimation(const std::string& name, const std::function<void(const std::string&)>& onFinished) {
    if (_model)
        _model->runAnimation(name, this, onFinished);
    else
        log::warning("animation ", name, " is asked of an entity without a model");
}

}  // namespace kro::Core
