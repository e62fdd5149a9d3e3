#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Dialogs/Rank/CCRankDlg.h"

namespace kro::Game::UI {

using Model::Data::CDataManager;

namespace {

const Utilities::Creatable<CCMatchDlg> kCreatable{"CCMatchDlg"};

constexpr float kDrawDelay = 0.1f;
constexpr int kLeagues = 2;
/// The league level badges 0 to 3.
constexpr int kFirstLevelBadge = 910;
constexpr int kLevelBadges = 4;

}  // namespace

void CCMatchDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.property("dlgtype", _dialogType);
    layout.button("OnBtnTab", [this] { RankRows::switchTab(*this, _dialogType); });
    CCDialog::describe(layout);
}

void CCMatchDlg::onEnter() {
    CCDialog::onEnter();
    if (background())
        background()->runAction(engine::callAfter(kDrawDelay, [this] {
            RankRows::makeTable(background(), _itemsNode, [this](engine::Node* row) { _players.tap(*this, row); });
            drawTableItem();
        }));
    registerMessageHandler(Model::Data::NOTIFY_LEAGUE_REMAINTIME, [this](const Core::MessagePtr& message) {
        RankRows::showCountdown(background(), _dialogType, *message);
    });
}

void CCMatchDlg::drawTableItem() {
    const CDataManager& data = *CDataManager::s_inst;
    const auto& leagues = data.leagueInfo().info();
    if (leagues.size() < kLeagues || _dialogType < 0 || _dialogType >= leagues.size())
        return;
    const kro::LeagueInfo& league = leagues.Get(_dialogType);
    RankRows::fillHeader(background(), {.myRank = league.my_rank(),
                                        .name = league.name(),
                                        .desc = league.desc(),
                                        .secondsLeft = data.LeagueRemainTime(_dialogType),
                                        .rewards = &league.top3_reward()});
    // The badge is always that of the second league, whichever is shown.
    const int level = leagues.Get(1).level();
    if (level >= 0 && level < kLevelBadges)
        if (engine::Node* badge = RankRows::headerChild(background(), kFirstLevelBadge + level))
            badge->setVisible(true);
    _players.draw(background(), league.ranks());
}

}  // namespace kro::Game::UI
