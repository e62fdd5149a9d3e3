#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Geometry.h"
#include "KroFramework/Core/Name.h"
#include "Model/Config/ModelTypes.h"

namespace engine {
class Node;
}

namespace kro::Core {
class Entity;
}

namespace kro::Game::Map {
class BuildingInfo;
}

namespace kro::Game::UI {

using SelectedBuildings = std::vector<std::shared_ptr<Map::BuildingInfo>>;

/// With `PARAMETER_ENTITYS`.
inline constexpr Name MESSAGE_ENTITY_SELECTED = "@message#ui#entity#selected@";
inline constexpr Name MESSAGE_ENTITY_DESELECTED = "@message#ui#entity#deselected@";
inline constexpr Name MESSAGE_UI_BUILDING_UPGRADE = "@message#ui#entity#upgrade@";
inline constexpr Name MESSAGE_UI_BUILDING_COLLECTION = "@message#ui#entity#collection@";
inline constexpr Name MESSAGE_UI_BUILDING_BOOST = "@message#ui#entity#boost@";
inline constexpr Name MESSAGE_UI_BUILDING_SELECTWALL = "@message#ui#entity#selectwall@";
inline constexpr Name MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY = "@message#dialog#battledlg#searchenemy@";
/// A building was picked in the shop, with `PARAMETER_SHOPITEMNAME`.
inline constexpr Name MESSAGE_DIALOG_SHOPDLG_ITEM = "@message#dialog#shopdlg#item@";
inline constexpr Name MESSAGE_UI_BATTLE_BACKTOSELF = "@message#ui#battle#backtoself@";
inline constexpr Name MESSAGE_DIALOG_BATTLEDLG_PLAYBACK = "@message#ui#battle#playback@";
inline constexpr Name MESSAGE_BUILD_FAIL = "@message#ui#build#fail@";
inline constexpr Name MESSAGE_UI_VISIT = "@message#ui#visit@";
/// The back key, in another player's village.
inline constexpr Name MESSAGE_UI_BATTLE_CLICKSYSBACK = "@message#ui#battle#clicksysback@";
/// These two go to the current screen alone, with `PARAMETER_DIALOGNAME`.
inline constexpr Name MESSAGE_UI_SHOWDIALOG = "@message#ui#showdialog@";
inline constexpr Name MESSAGE_UI_CLOSEDIALOG = "@message#ui#closedialog@";
/// With `PARAMETER_TASKID`.
inline constexpr Name MESSAGE_UI_NPCTASK_POPDLG = "@message#ui#npctask#popdlg@";
inline constexpr Name MESSAGE_UI_ROTATEWALL = "@message#ui#rotatewall@";

inline constexpr Key<const SelectedBuildings&> PARAMETER_ENTITYS = "@parameter#ui#entitys@";
inline constexpr Key<std::string> PARAMETER_SHOPITEMNAME = "@parameter#dialog#shopitem#name@";
inline constexpr Key<std::shared_ptr<Core::Entity>> PARAMETER_ENTITYPTR = "@parameter#ui#entityptr@";
inline constexpr Key<std::string> PARAMETER_TITLE = "@parameter#ui#title@";
inline constexpr Key<std::string> PARAMETER_HINTTXT = "@parameter#ui#hinttxt@";
inline constexpr Key<int> PARAMETER_OBJECTID = "@parameter#ui#objectid@";
inline constexpr Key<int> PARAMETER_SHOPSTATE = "@parameter#ui#shopstate@";
inline constexpr Key<int> PARAMETER_USEGEMS_GEMS = "@parameter#ui#usegemsgems@";
inline constexpr Key<int> PARAMETER_USEGEMS_RES = "@parameter#ui#usegemsres@";
/// A `GemUse` for the use-gems dialog, and `ConfirmFlags` for the confirmation.
inline constexpr Key<int> PARAMETER_USEGEMS_TYPE = "@parameter#ui#usegemstype@";
/// Above 0, a lack of gems leads to the shop.
inline constexpr Key<int> PARAMETER_USEGEMS_SHOP = "@parameter#ui#usegemsshop@";
/// In a dialog's result: 1 when it was confirmed.
inline constexpr Key<int> PARAMETER_DIALOG_RETURN = "@parameter#ui#dialogreturn@";
inline constexpr Key<engine::Point> PARAMETER_DIALOG_POS = "@parameter#ui#dialogpos@";
inline constexpr Key<std::vector<std::string>> PARAMETER_BUTTONDLG_BTNS = "@parameter#ui#buttondlgbtns@";
inline constexpr Key<std::vector<bool>> PARAMETER_BUTTONDLG_BTN_CANUSE = "@parameter#ui#buttondlgbtns#canuse@";
inline constexpr Key<std::string> PARAMETER_CHARACTERINFO_NAME = "@parameter#ui#characterinfo#name@";
/// Opened from a barrack (1), the laboratory (2) or the busy laboratory (3).
inline constexpr Key<int> PARAMETER_CHARACTERINFO_TYPE = "@parameter#ui#characterinfo#type@";
inline constexpr Key<Model::CharacterType> PARAMETER_CHARACTERINFO_CHARACTERTYPE =
    "@parameter#ui#characterinfo#charactertype@";
inline constexpr Name PARAMETER_DEFENSELOG = "@parameter#ui#defenselog@";
/// The layout of a dialog.
inline constexpr Key<std::string> PARAMETER_DIALOGNAME = "@parameter#ui#dialog#name@";
inline constexpr Key<int> PARAMETER_TASKID = "@parameter#ui#task#taskid@";
inline constexpr Key<engine::Node*> PARAMETER_CCNODE = "@parameter#ui#embedstone#ccnode@";
inline constexpr Name PARAMETER_PROMO_ID = "@parameter#ui#dialog#promoid@";
inline constexpr Name PARAMETER_UNION_INFO = "@parameter#ui#union#info@";
inline constexpr Name PARAMETER_BATCH_ROLL_RESULT = "@parameter#batch#roll#result@";

/// Of the battle HUD: the troop or spell that a tap places, and how many of it are left.
inline constexpr Key<std::string> PROPERTY_CURRENT_SELECTED_CHARACTER_TYPE =
    "@property#current#selected#character#type@";
inline constexpr Key<int> PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT =
    "@property#current#selected#character#remain#count@";

/// The guide's counters.
inline constexpr Name GUIDER_PARAM_TRAINBTNCOUNT = "@parameter#ui#guider#trainbtncount@";
inline constexpr Name GUIDER_PARAM_TRAINCOMPLETECOUNT = "@parameter#ui#guider#traincompletecount@";

/// Where the guide puts the buildings that it has the player buy, in small blocks.
inline constexpr engine::Point GUIDER_POS_CANNON{100, 105};
inline constexpr engine::Point GUIDER_POS_BARRACK{94, 105};
inline constexpr engine::Point GUIDER_POS_CENTER{96, 94};

/// The bits of `PARAMETER_USEGEMS_TYPE` that the confirmation reads.
enum ConfirmFlags : int {
    kConfirmOkAndCancel = 0,
    kConfirmOkOnly = 1,
    kConfirmStrictlyModal = 1 << 24,  ///< a touch outside does not close it
};

inline constexpr const char* kHomeLayout = "ui/layout/self.json";
inline constexpr const char* kBattleLayout = "ui/layout/battle.json";
inline constexpr const char* kPlaybackLayout = "ui/layout/playback.json";
inline constexpr const char* kConfirmDialog = "ui/dialog/confirmdlg.json";
inline constexpr const char* kUseGemsDialog = "ui/dialog/usegemsdlg.json";
inline constexpr const char* kBuyGemsDialog = "ui/dialog/buygemsdlg.json";
inline constexpr const char* kButtonDialog = "ui/dialog/buttondlg.json";

/// In the key/value store: the time of the newest battle record and mail that the log dialog has shown. The home
/// screen counts what is newer on its log button.
inline constexpr const char* UD_KEY_ATTACKLOG_TIMESTAMP = "UD_KEY_ATTACKLOG_TIMESTAMP";
inline constexpr const char* UD_KEY_DEFENSELOG_TIMESTAMP = "UD_KEY_DEFENSELOG_TIMESTAMP";
inline constexpr const char* UD_KEY_MAILBOX_TIMESTAMP = "UD_KEY_MAILBOX_TIMESTAMP";

}  // namespace kro::Game::UI
