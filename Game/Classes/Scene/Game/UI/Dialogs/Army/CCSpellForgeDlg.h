#pragma once

#include "Scene/Game/UI/Dialogs/Army/CCTrainingDlg.h"

namespace kro::Game::UI {

/// Brews the spells of one spell forge, and shows those that are ready.
class CCSpellForgeDlg : public CCTrainingDlg {
public:
    CCSpellForgeDlg();

    const char* className() const override { return "CCSpellForgeDlg"; }

protected:
    void describe(Core::LayoutBindings& layout) override;

    int housingSpace(const std::string& name) const override;
    int trainingTime(const std::string& name) const override;
    int unlockLevel(const std::string& name) const override;
    const Model::ObjectConfigElement* unitConfig(const std::string& name) const override;
    const char* lockTextId() const override { return "TID_REQUIRED_SPELL_FORGE_LEVEL"; }
    engine::Point queueOrigin() const override;
    int freeRoom() const override;
    void drawTitle() override;
    void drawCharTable() override;
    void onTrainingCompleted(const Core::Message& message) override;

private:
    /// The spells ready in the storage, in eight places.
    void drawUserSpells();
    void placeList();
    void OnBtnCancelTraining(engine::MenuItem* sender);
    void OnBtnInfo(engine::Node* sender);
};

}  // namespace kro::Game::UI
