/*
 * Opens the information dialog for one entity, sets its title and preview, and leaves the rest to
 * drawFirstClaim, whose false answer hides and closes the dialog. The entity and the bars stay in
 * members because the production handler reads them after onEnter has returned. The items node
 * starts hidden and may later be swapped for a list that takes over its children.
 */
#include "Scene/Game/UI/Dialogs/Building/CCBuildingInfoDlg.h"

#include <array>

#include "Components/ComponentNames.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Models/Model.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using namespace Components;
using Utilities::getStringByTID;

namespace {

const Utilities::Creatable<CCBuildingInfoDlg> kCreatable{"CCBuildingInfoDlg"};

constexpr int kListTag = 100;

}  // namespace

void CCBuildingInfoDlg::describe(Core::LayoutBindings& layout) {
    _stats.describe(layout, /*withNextLevel=*/false);
    layout.member("ItemsNode", _itemsNode);
    layout.member("dlgTitle", _title);
    layout.member("InfoText", _infoText);
    layout.member("light", _light);
    layout.member("labelStoneAttr", _stoneLabel);
    CCDialog::describe(layout);
}

void CCBuildingInfoDlg::onEnter() {
    CCDialog::onEnter();
    _entity = parameters().get(PARAMETER_ENTITYPTR);
    if (!_entity)
        return;
    const BuildingFacts building(*_entity);
    if (_itemsNode)
        _itemsNode->setVisible(false);

    if (building.config) {
        const std::string name = getStringByTID(building.config->tid());
        // Levels are stored from 0 and shown from 1, so level 2 fills the text with "3".
        std::string level = filledText("TID_LEVEL_NUM", {{"<number>", std::to_string(building.level + 1)}});
        // The text may end in a space for the stone row, which reads badly before a parenthesis.
        level.erase(level.find_last_not_of(' ') + 1);
        setText(_title, building.name == "Worker Building" ? name : name + " (" + level + ")");
        addPreview(_light, *_entity, building, building.level, this);
    }

    if (building.config && drawFirstClaim(*this, _entity))
        return;
    setVisible(false);
    closeDialog(nullptr);
}

// The capacity is fixed when the handler is registered, so later messages only move the amount
// against it.
void CCBuildingInfoDlg::followProduction(int capacity) {
    registerMessageHandler(
        Model::Data::NOTIFY_BUILDING_RESOURCE_PRODUCE, [this, capacity](const Core::MessagePtr& message) {
            // The message carries the id of the building that produced, and those of other
            // buildings are ignored.
            if (!_entity || message->get(Model::Data::PARAMETER_ID) != _entity->property(ENTITY_PROPERTY_OBJECT_ID))
                return;
            const int amount = message->get(Model::Data::PARAMETER_RESOURCE_AMOUNT);
            // The store is bar 0 because the mine's and the pump's descriptions both list it
            // first.
            BuildingStats::Bar& bar = _stats.bar(0);
            if (!bar.current)
                return;
            if (_stats.hasTrack()) {
                // An amount of 250 in a capacity of 1000 gives 0.25 of the full length, and a
                // capacity of 0 gives an empty bar.
                const float share = capacity > 0 ? static_cast<float>(amount) / static_cast<float>(capacity) : 0;
                // Once hidden the bar stays so, even when the store grows again.
                if (BuildingStats::stretch(bar.current, _stats.fullLength() * share))
                    bar.current->setVisible(false);
            }
            _stats.setValue(0, pairText(amount, "/", capacity), /*anchored=*/false);
        });
}

void CCBuildingInfoDlg::drawCharTable(bool enabled) {
    const auto list = CShopTableView::create();
    if (!list || !_itemsNode)
        return;
    list->setTag(kListTag);
    list->setEnable(enabled);
    // The children are gathered before the node is replaced, since the list is filled with them
    // afterwards.
    CShopTableView::Rows cells(_itemsNode->getChildren().begin(), _itemsNode->getChildren().end());
    replacePlaceholder(_itemsNode, list);
    list->SetTableItem(std::move(cells));
    // The placeholder has been replaced, so the pointer is cleared and a second call returns at
    // the check above.
    _itemsNode = nullptr;
}

}  // namespace kro::Game::UI
