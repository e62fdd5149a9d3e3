#pragma once

/// The layouts of the dialogs. A layout's root names the class that runs it, so opening one is
/// `openDialog(kShopTreasurePage)`. The generic dialogs' layouts are beside the world's names
/// (Scene/Game/UIBridge/UINames.h).
namespace kro::Game::UI {

// The home screen: shop, purchase pages, nickname, chat and the warnings of an attack.
/// Not a layout: the building rows of each page, by page tag and row tag.
inline constexpr const char* kShopItemTable = "ui/dialog/shopitems.json";
inline constexpr const char* kShopTreasurePage = "ui/dialog/shopdlg_treasure.json";
inline constexpr const char* kShopResourcesPage = "ui/dialog/shopdlg_resources.json";
inline constexpr const char* kShopShieldPage = "ui/dialog/shopdlg_shield.json";
inline constexpr const char* kShopStonePage = "ui/dialog/shopdlg_stone.json";
inline constexpr const char* kShopArmyPage = "ui/dialog/shopdlg_army.json";
inline constexpr const char* kShopDefensePage = "ui/dialog/shopdlg_defense.json";
inline constexpr const char* kShopBuildingItem = "ui/dialog/shopdlg_buildingitem.json";
inline constexpr const char* kShopStoneItem = "ui/dialog/shopdlg_stoneitem.json";
inline constexpr const char* kNicknameDialog = "ui/dialog/nicknamedlg.json";
inline constexpr const char* kChatDialog = "ui/dialog/chatdlg.json";
inline constexpr const char* kWarningAttackDialog = "ui/dialog/warningattackdlg.json";
inline constexpr const char* kPopDefenseLogDialog = "ui/dialog/popdefenselogdlg.json";

// Buildings and the army.
inline constexpr const char* kUpgradeDialog = "ui/dialog/upgradedlg.json";
inline constexpr const char* kUpgradeDialogItem = "ui/dialog/upgradedlgitem.json";
inline constexpr const char* kBuildingInfoDialog = "ui/dialog/buildinginfodlg.json";
inline constexpr const char* kBarrackDialog = "ui/dialog/barrackdlg.json";
inline constexpr const char* kLaboratoryDialog = "ui/dialog/laboratorydlg.json";
inline constexpr const char* kSpellForgeDialog = "ui/dialog/spellforgedlg.json";
inline constexpr const char* kCharacterInfoDialog = "ui/dialog/characterinfodlg.json";
inline constexpr const char* kSpellsInfoDialog = "ui/dialog/spellsinfodlg.json";

// Battles: the search, the missions, the result and the logs with their mailbox.
inline constexpr const char* kBattleDialog = "ui/dialog/battledlg.json";
inline constexpr const char* kLocalMap = "ui/dialog/localmap.json";
inline constexpr const char* kBattleResultDialog = "ui/dialog/battleresultdlg.json";
inline constexpr const char* kAttackLogDialog = "ui/dialog/logdlg_attack.json";
inline constexpr const char* kDefenseLogDialog = "ui/dialog/logdlg_defense.json";
inline constexpr const char* kMailboxDialog = "ui/dialog/logdlg_mailbox.json";
inline constexpr const char* kMailboxItem = "ui/dialog/logdlg_mailboxitem.json";
inline constexpr const char* kMailboxItemButton = "ui/dialog/logdlg_mailboxitem_btn.json";
inline constexpr const char* kMailboxItemButtons = "ui/dialog/logdlg_mailboxitem_btn_2.json";

// Progression: stones, tasks, daily rewards, achievements, the roulette, codes and settings.
inline constexpr const char* kMagicStoneInfoDialog = "ui/dialog/magicstoneinfodlg.json";
inline constexpr const char* kMergeStoneDialog = "ui/dialog/mergestonedlg.json";
inline constexpr const char* kEmbedStoneDialog = "ui/dialog/embedstonedlg.json";
inline constexpr const char* kTaskListDialog = "ui/dialog/tasklistdlg.json";
inline constexpr const char* kTaskItem = "ui/dialog/taskitem.json";
inline constexpr const char* kTaskCompletedDialog = "ui/dialog/taskcompleteddlg.json";
inline constexpr const char* kDailyLoginDialog = "ui/dialog/dailylogindlg.json";
inline constexpr const char* kDailyLoginItem = "ui/dialog/dailyloginitem.json";
inline constexpr const char* kNpcTaskDialog = "ui/dialog/npctaskdlg.json";
inline constexpr const char* kAchievementDialog = "ui/dialog/achivementdlg.json";
inline constexpr const char* kRouletteDialog = "ui/dialog/roulettedlg.json";
inline constexpr const char* kBatchRollDialog = "ui/dialog/batchrolldlg.json";
inline constexpr const char* kGiftCodeDialog = "ui/dialog/giftcodedlg.json";
inline constexpr const char* kInviteCodeDialog = "ui/dialog/invitecodedlg.json";
inline constexpr const char* kSettingDialog = "ui/dialog/settingdlg.json";
inline constexpr const char* kHelpDialog = "ui/dialog/helpdlg.json";
/// Nothing in the game opens the gem mileage.
inline constexpr const char* kExpBoxDialog = "ui/dialog/expboxdlg.json";

// Unions, their wars, leagues and ranks.
inline constexpr const char* kAllianceDialog = "ui/dialog/alliancedlg.json";
inline constexpr const char* kMyAllianceDialog = "ui/dialog/myalliancedlg.json";
inline constexpr const char* kCreateAllianceDialog = "ui/dialog/createdlg.json";
inline constexpr const char* kModifyAllianceDialog = "ui/dialog/modifyalliancedlg.json";
inline constexpr const char* kJoinDialog = "ui/dialog/joindlg.json";
inline constexpr const char* kMyJoinDialog = "ui/dialog/myjoindlg.json";
inline constexpr const char* kRankDialog = "ui/dialog/rankdlg.json";
inline constexpr const char* kMatchDialog = "ui/dialog/matchdlg.json";
inline constexpr const char* kRankListDialog = "ui/dialog/ranklistdlg.json";
inline constexpr const char* kUnionWarDialog = "ui/dialog/unionWardlg.json";

}  // namespace kro::Game::UI
