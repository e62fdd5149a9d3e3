/*
 * Decides whether the local player can go ahead with a paid action, comparing the cost with the
 * player's current data. A pass returns true and leaves the screen alone. On false the caller has
 * to stop: a refusal has been shown or the gems dialog opened, and nothing has been paid here.
 */
#include "Scene/Game/UI/Common/Costs.h"

#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/GlobalsConfig.h"
#include "Model/GameModel.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"

namespace kro::Game::UI {

using Model::ResourceType;
using Utilities::getStringByTID;

namespace {

const Model::PlayerData& player() {
    return *Model::GameModel::sharedInstance()->localUser();
}

// Gold and elixir are limited by storages and can be made up with gems. Other types skip the
// capacity check and get a plain refusal when short.
bool isStored(ResourceType type) {
    return type == ResourceType::Gold || type == ResourceType::Elixir;
}

}  // namespace

// A cost equal to the capacity passes: with room for 1000, a cost of 1000 is fine and 1001 is
// refused.
bool checkCapacity(ResourceType type, int cost) {
    if (!isStored(type) || cost <= player().resourceStorageCapacity(type))
        return true;
    promptRefusal(type == ResourceType::Gold ? "TID_RESOURCE_CAP_FULL_GOLD" : "TID_RESOURCE_CAP_FULL_ELIXIR");
    return false;
}

bool checkAmount(ResourceType type, int cost, DialogCallback onOffer, int objectId) {
    // Just the shortfall is offered and priced: a cost of 500 with 350 in stock leaves 150
    // missing. Zero or less means that the player has enough.
    const int missing = cost - player().resources()->resources(type);
    if (missing <= 0)
        return true;
    if (!isStored(type)) {
        promptRefusal("TID_POPUP_NOT_ENOUGH_DIAMONDS_BUTTON");
        return false;
    }

    const bool gold = type == ResourceType::Gold;
    const std::string name = getStringByTID(gold ? "TID_GOLD" : "TID_ELIXIR");
    openDialog(kUseGemsDialog,
               {{PARAMETER_TITLE, filledText("TID_BUY_MISSING_RESOURCES_HEADER", {{"<resource>", name}})},
                {PARAMETER_HINTTXT, filledText("TID_BUY_MISSING_RESOURCES_TEXT",
                                               {{"<count>", std::to_string(missing)}, {"<resource>", name}})},
                {PARAMETER_USEGEMS_TYPE, gold ? kGemsBuyGold : kGemsBuyElixir},
                {PARAMETER_USEGEMS_GEMS, Model::GlobalsConfig::ResourceToPrice(missing)},
                {PARAMETER_USEGEMS_RES, missing},
                {PARAMETER_OBJECTID, objectId}},
               std::move(onOffer));
    // False although an offer is open: the action may go on only from the answer given to onOffer.
    return false;
}

bool checkIdleWorker(DialogCallback onOffer) {
    int idle = 0;
    player().workerBuildingNum(idle);
    if (idle > 0)
        return true;

    int price = 0;
    // The call returns the job's object and fills in its price, so the dialog's id and its gems
    // belong to the same job.
    const int objectId = player().finishNowBuildingFastest(price);
    openDialog(kUseGemsDialog,
               {{PARAMETER_TITLE, getStringByTID("TID_NOT_ENOUGH_WORKERS_HEADER")},
                {PARAMETER_HINTTXT, getStringByTID("TID_NOT_ENOUGH_WORKERS_TEXT")},
                {PARAMETER_OBJECTID, objectId},
                {PARAMETER_USEGEMS_TYPE, kGemsFinishNow},
                {PARAMETER_USEGEMS_GEMS, price}},
               std::move(onOffer));
    return false;
}

}  // namespace kro::Game::UI
