#pragma once

#include <vector>

#include "Model/Village/BattleLog.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The local player's records, one page a layout: the attacks made, the attacks suffered and the mailbox. From a
/// record the player watches the replay, takes revenge or visits the opponent; from a mail the player claims its
/// awards, redeems its code or answers a request to join the union.
class CCLogDlg : public CCDialog {
public:
    enum Page : int { kAttackPage = 100000, kDefensePage = 200000, kMailboxPage = 300000 };

    CCLogDlg() : CCDialog({.animates = true}) {}

    void onEnter() override;

    /// The mails newer than the newest one shown.
    static int numOfInBox();

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    using Record = Model::Data::BattleLog;

    void drawTableView();
    void drawPage();
    void drawLog(int type);
    void drawLog_Characters(engine::Node* row, const Record& record);
    void drawLog_Btn(engine::Node* row, int type, bool replayAvailable, bool revengeAvailable);
    void drawLog_Trophy(engine::Node* row, const Record& record, bool battleTrophies);
    void drawLog_Stars(engine::Node* row, const Record& record);
    /// The record that the row of a button was drawn from, or null. The row is `depth` parents above the sender.
    const Record* recordOf(engine::Object* sender, int depth) const;

    void OnPopup(engine::Object* sender);
    void OnReplay(engine::Object* sender);
    void OnRevenge(engine::Object* sender);
    void Revenge_SearchBattle(int battleId);
    void OnTabClick(engine::Object* sender);
    static void ShowNumber(engine::Node* node, int count);

    // The mailbox (CCLogDlgMailbox.cpp).
    void drawMailBox();
    void OnBtnClaim(engine::Object* sender);
    void OnBtnAgree(engine::Object* sender);
    void OnBtnRefuse(engine::Object* sender);
    void answerJoinRequest(engine::Object* sender, bool approve);

    engine::Node* _itemsNode = nullptr;
    engine::Node* _badge = nullptr;
    int _pageId = 0;
    /// The records as they were when the page was drawn; a row's user data is its record's place here.
    std::vector<Record> _records;
};

}  // namespace kro::Game::UI
