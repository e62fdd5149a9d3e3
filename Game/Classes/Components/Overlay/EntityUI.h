#pragma once

#include "Components/Common/GameComponent.h"
#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Utilities/TimeGate.h"

namespace kro::Game::Components {

/// The only component of the overlay that floats over a building or a unit: name and level, progress and life bar,
/// tips, collect button and task marker. The overlay is a sub-entity of its owner, whose messages it therefore gets;
/// writing `ENTITY_PROPERTY_UI_OWNER` binds it, once. A node that the overlay's model lacks is passed over.
class EntityUI : public GameComponent {
private:
    enum class CollectLook { Hidden, Normal, Full };

    // EntityUI.cpp

    void onAttach() override;
    void setOwner(Core::Entity* owner);
    void bindToUnit(Core::Entity& owner);
    bool bindToBuilding(Core::Entity& owner);
    void registeBuildingMsg();

    void onSelected();
    void onDeselected();
    void setToNormal();
    void updateLevelName();
    void setNameRaised(bool raised);

    /// Puts on the owner's own skin for a look such as "training", or else that of all buildings.
    void wear(std::string look);
    void setText(std::string_view label, std::string_view text) const;
    void setNodeVisible(std::string_view name, bool visible) const;
    void moveNodeUp(std::string_view name, float distance) const;
    void setBarFraction(float fraction) const;

    template <class T>
    T ownerProperty(const Key<T>& key) const {
        return _owner.get() ? _owner.get()->property(key) : T{};
    }

    bool isAboutOwner(const Core::Message& event) const;

    // OverlayProgress.cpp

    void onBuildingUpgrading(const Core::Message& event);
    void onCleaning(const Core::Message& event);
    void onTrainingStart(const Core::Message& event);
    void onTraining(const Core::Message& event);
    void onTrainingEnd();
    void onBuildingUpgradeCompleted(const Core::Message& event);
    void setBarInfo(int remaining, int total);
    void setIcon(const std::string& name);

    // OverlayTips.cpp

    void showTip();
    void showFullTip();
    void hideTip();
    void onFullTip();
    void onVacateTip();
    bool ownerHasTips() const;

    // OverlayButton.cpp

    void registerCollectButton();
    void onUpdateCollectButton(const Core::Message& event);
    void onShowResourceCollected(const Core::Message& event);
    void onAcceptTaskButton();
    void onCompleteTaskButton();
    void onHideTaskButton();
    void showTaskMarker(std::string_view frame);
    /// The button's normal and selected image, as far as they are sprites.
    std::vector<engine::Sprite*> buttonImages() const;

    // OverlayLife.cpp

    void onNOTIFICATION_ENTITY_LIFE_CHANGED();
    void onRecovery(const Core::Message& event);
    void finishRecovery(Core::Entity& owner);
    void setProgressScale(float scale) const;

    engine::WeakRef<Core::Entity> _owner;
    std::string _ownerName;
    Model::BuildingStatus _savedStatus = Model::BuildingStatus::Normal;  ///< What a recovery goes back to.
    CollectLook _collectLook = CollectLook::Hidden;
    Utilities::TimeStamp _fullLookGate;
    bool _selected = false;
    bool _busy = false;  ///< Training or research runs.
    bool _full = false;
    bool _lowLife = false;
    bool _nameRaised = false;
    bool _taskMarkerShown = false;
};

}  // namespace kro::Game::Components
