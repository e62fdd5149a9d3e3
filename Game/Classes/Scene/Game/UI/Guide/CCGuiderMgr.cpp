/*
 * Walks through the guide's steps by their position in the configuration. ShowGuider() and
 * ShowGuiderByName() close the current overlay, which asks the hook whether to go on, and only
 * then load the next layout and add it to the parent. The hook also hears of steps shown and of
 * the end, but its answer counts only for a closed step. Both calls do nothing until the guide is
 * enabled, and no overlay appears without a parent.
 */
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/NeverDestroyed.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Guide/CCGuiderLayer.h"

namespace kro::Game::UI {

namespace {

constexpr int kOverlayZOrder = 2000;

std::unique_ptr<CCGuiderMgr>& instance() {
    static Utilities::NeverDestroyed<std::unique_ptr<CCGuiderMgr>> guide;
    return *guide;
}

}  // namespace

CCGuiderMgr* CCGuiderMgr::sharedInstance() {
    if (!instance()) {
        instance() = std::make_unique<CCGuiderMgr>();
        install(instance().get());
    }
    return instance().get();
}

void CCGuiderMgr::destroyInstance() {
    // Uninstalled first, so that the installed pointer doesn't outlive the guide.
    install(nullptr);
    instance().reset();
}

void CCGuiderMgr::SetEnable(bool enabled) {
    _enabled = enabled;
    if (!enabled)
        CloseGuider();
}

void CCGuiderMgr::SetParent(engine::Node* parent) {
    if (parent)
        _parent = parent;
}

void CCGuiderMgr::ShowGuider() {
    if (_enabled && CloseGuider())
        GoNext();
}

void CCGuiderMgr::ShowGuiderByName(const std::string& name) {
    if (_enabled && CloseGuider())
        GoByName(name);
}

bool CCGuiderMgr::CloseGuider() {
    // The member is emptied before the hook runs, so a hook that closes again finds no overlay and
    // gets true. The local reference keeps the overlay alive until the hook returns.
    const engine::Ref<CCGuiderLayer> overlay = std::exchange(_overlay, nullptr);
    if (!overlay)
        return true;
    overlay->removeFromParent();
    return _notify(NotifyType::Closed, _stepIndex, _stepName);
}

void CCGuiderMgr::GoNext() {
    const FptNode* steps = loadSteps();
    if (!steps)
        return;
    // kNoStep is -1, so the first call shows step 0; with three steps, the call after step 2 gets
    // 3 and finishes.
    const int next = _stepIndex + 1;
    engine::log::info("CCGuiderMgr::GoNext m_idxStage=", next);
    if (next < steps->size()) {
        showStep(next, *steps);
    } else {
        stop();
        _notify(NotifyType::Finished, _stepIndex, _stepName);
    }
}

void CCGuiderMgr::GoByName(const std::string& name) {
    const FptNode* steps = loadSteps();
    if (!steps)
        return;
    engine::log::info("CCGuiderMgr::GoByName name=", name);
    int index = 0;
    for (const auto& [key, layout] : *steps) {
        if (key == name)
            return showStep(index, *steps);
        ++index;
    }
}

const FptNode* CCGuiderMgr::loadSteps() {
    const auto index = Core::ResourceManager::sharedInstance()->loadConfiguration("ui.json");
    const FptNode* steps = index ? index->get_child_optional("guider") : nullptr;
    if (!steps)
        stop();
    return steps;
}

void CCGuiderMgr::showStep(int index, const FptNode& steps) {
    const auto [name, layout] = *std::next(steps.begin(), index);
    _stepIndex = index;
    _stepName = name;
    if (!_parent)
        return;

    const auto root = Core::NodeLoader().loadNodeFromConfiguration(layout.text());
    _overlay = dynamic_cast<CCGuiderLayer*>(root.get());
    if (!_overlay)
        return;
    _notify(NotifyType::Shown, _stepIndex, _stepName);
    // The parent is only weakly held and the hook has just run, so it is looked up anew.
    if (engine::Node* parent = _parent.get())
        parent->addChild(_overlay, kOverlayZOrder);
}

void CCGuiderMgr::stop() {
    // Index and name are reset first, so closing an overlay from here reports kNoStep and an empty
    // name, and the "nickname" case in onGuiderNotify() doesn't apply.
    _stepIndex = kNoStep;
    _stepName.clear();
    SetEnable(false);
}

int CCGuiderMgr::count(Name key, int change) {
    const int value = _counters.get<int>(key) + change;
    _counters[key] = value;
    return value;
}

bool CCGuiderMgr::onGuiderNotify(NotifyType type, int stepIndex, const std::string& stepName) {
    engine::log::info("SetGuiderNotify ", type, " ", stepIndex, " ", stepName);
    if (type == NotifyType::Finished) {
        prompt(Utilities::getStringByTID("TID_KRO_GIVING_DARGON"), engine::kGreen);
        Model::GameModel::sharedInstance()->NewbieFinish();
    } else if (type == NotifyType::Closed && stepName == "nickname") {
        // The dialog moves the guide on once the player has a name.
        openDialog("ui/dialog/nicknamedlg.json");
        // The answer false makes ShowGuider() stop here. A later call finds no overlay left, so
        // CloseGuider() gives true and the next step follows.
        return false;
    }
    return true;
}

}  // namespace kro::Game::UI
