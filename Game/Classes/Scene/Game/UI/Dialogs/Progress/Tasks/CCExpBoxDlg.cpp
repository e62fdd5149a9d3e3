/*
 * Shows how far a gem amount has come along a bar of ten marks, and offers either the claim of a
 * ready level or a list of the next level's awards. The village's mileage record and its level
 * table are read afresh in each step, and the dialog keeps no copy. After the layout has bound the
 * nodes, entering the dialog fills the text, places the marks, draws the bar and then picks
 * between button and awards. Levels count from 1, while table entries and mark positions count
 * from 0.
 */
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCExpBoxDlg.h"

#include <cstdio>

#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCExpBoxDlg> kCreatable{"CCExpBoxDlg"};

constexpr int kMarkLabelTag = 3000;
constexpr std::size_t kMaxAwardLine = 255;
// Shares of the width of the marks' parent, one for each of the ten level marks. The gaps are
// uneven, so the bar has to be interpolated between two marks instead of following the amount
// directly. makeTag indexes this without a check, so it needs at least as many entries as there
// are marks.
constexpr std::array kMarkPositions{0.05, 0.12, 0.20, 0.28, 0.37, 0.47, 0.57, 0.69, 0.80, 0.91};

Model::Data::CPlayerData_i& village() {
    return Model::GameModel::sharedInstance()->localVillage();
}

/// The entry of a level counted from 1, or null.
const kro::GemMileageConfig* entryOf(int level) {
    const auto& table = village().gemMileageConfig();
    // With three entries, levels 1 to 3 give indexes 0 to 2, while 0 and 4 give null.
    return level >= 1 && level <= table.configs_size() ? &table.configs(level - 1) : nullptr;
}

std::string stoneName(int id) {
    const std::string& colour = Model::MagicStoneTypeToString(id);
    if (colour == Model::MAGICSTONE_TYPE_RED_STR)
        return Utilities::getStringByTID("TID_KRO_MAGICSTONE_RED");
    if (colour == Model::MAGICSTONE_TYPE_PURPLE_STR)
        return Utilities::getStringByTID("TID_KRO_MAGICSTONE_PURPLE");
    if (colour == Model::MAGICSTONE_TYPE_BLUE_STR)
        return Utilities::getStringByTID("TID_KRO_MAGICSTONE_BLUE");
    // An id of another colour yields an empty name, and its award line is still written.
    return {};
}

}  // namespace

void CCExpBoxDlg::describe(Core::LayoutBindings& layout) {
    layout.member("expBoxDesc", _expBoxDesc);
    layout.member("nextAward", _nextAward);
    layout.member("expBoxBar", _expBoxBar);
    for (std::size_t i = 0; i < _levelMarks.size(); ++i)
        layout.member("lv" + std::to_string(i + 1), _levelMarks[i]);
    layout.member("btnClaim", _btnClaim);
    for (const char* unused : {"nodeExp", "nodeGems", "nodeGolds", "nodeElixer"})
        layout.member(unused, _unused);
    layout.button("OnBtnClaim", &CCExpBoxDlg::OnBtnClaim);
    CCDialog::describe(layout);
}

void CCExpBoxDlg::onEnter() {
    CCDialog::onEnter();
    const kro::ResUserGemMileage& mileage = village().userMileage();
    // The remaining amount in the text is this capacity less the mileage, so 320 against 500 shows
    // 180.
    const int capacity =
        Model::GameModel::sharedInstance()->localUser()->resourceStorageCapacity(Model::ResourceType::DarkElixir);
    if (_expBoxDesc)
        setText(_expBoxDesc,
                filledText("TID_KRO_EXP_BOX_DESC", {{"<gemshave>", std::to_string(mileage.amount())},
                                                    {"<gemsmore>", std::to_string(capacity - mileage.amount())},
                                                    {"<level>", std::to_string(mileage.next_level())}}));
    for (std::size_t i = 0; i < _levelMarks.size(); ++i)
        makeTag(_levelMarks[i], static_cast<int>(i) + 1, village().gemMileageConfig());
    drawBar();

    const bool claimable = mileage.has_need_claim_level();
    if (_btnClaim)
        _btnClaim->setVisible(claimable);
    if (_nextAward)
        _nextAward->setVisible(!claimable);
    // The award text is hidden now, so there is no need to fill it.
    if (claimable)
        return;
    std::string awards;
    // Past the last level there is no entry, and the label is set to an empty text.
    if (const kro::GemMileageConfig* next = entryOf(mileage.next_level())) {
        for (const kro::GameAward& award : next->awards()) {
            std::array<char, kMaxAwardLine + 1> line{};
            // snprintf cuts a longer line at 255 characters and still ends it with a zero; a line
            // cut this way loses its line break.
            std::snprintf(line.data(), line.size(), "LV %d %s x %d\n", award.level(), stoneName(award.id()).c_str(),
                          award.amount());
            awards += line.data();
        }
    }
    setText(_nextAward, awards);
}

void CCExpBoxDlg::makeTag(engine::Node* mark, int level, const kro::ResGemMileageConfig& table) {
    // The position is worked out from the parent's size, so a mark without a parent stays where it
    // is.
    if (!mark || !mark->getParent())
        return;
    const engine::Size parent = mark->getParent()->getContentSize();
    const double share = kMarkPositions[static_cast<std::size_t>(level - 1)];
    mark->setPosition({static_cast<float>(parent.width * share - 0.05), parent.height / 2});
    // A level beyond the table still gets its position, but its label keeps the layout's text.
    if (level <= table.configs_size())
        setText(mark->getChildByTag<engine::Node>(kMarkLabelTag), std::to_string(table.configs(level - 1).amount()));
}

void CCExpBoxDlg::drawBar() {
    // The bar is measured against its parent, which must be a nine-slice sprite; otherwise the bar
    // stays as the layout made it.
    auto* frame = _expBoxBar ? dynamic_cast<engine::NineSliceSprite*>(_expBoxBar->getParent()) : nullptr;
    if (!frame)
        return;
    const kro::ResUserGemMileage& mileage = village().userMileage();
    const int level = mileage.next_level();
    const double have = mileage.amount();
    // Takes an entry counted from 0, hence the added 1, and gives 0 where the table has none.
    const auto amount = [](int entry) {
        return entryOf(entry + 1) ? static_cast<double>(entryOf(entry + 1)->amount()) : 0.0;
    };
    const auto mark = [](int entry) { return kMarkPositions[static_cast<std::size_t>(std::clamp(entry, 0, 9))]; };

    double fill = 0;
    if (!entryOf(level)) {
        // Past the last level: every mark is passed.
        fill = level >= 1 ? 1.0 : 0.0;
    } else if (level < 2) {
        // Level 1 fills from the left edge to the first mark: 50 of 100 gives 0.5 * 0.05 = 0.025.
        fill = amount(0) > 0 ? have / amount(0) * mark(0) : 0;
    } else {
        // Interpolates between the marks of the previous and the next level. With next level 3,
        // amounts 100 and 300 for levels 2 and 3, and 200 gathered, half the span is done: 0.12 +
        // 0.5 * 0.08 = 0.16. Equal amounts give a span of 0, which stops at the previous mark
        // instead of dividing by zero.
        const double span = amount(level - 1) - amount(level - 2);
        fill =
            mark(level - 2) + (span > 0 ? (have - amount(level - 2)) / span : 0) * (mark(level - 1) - mark(level - 2));
    }
    fill = std::clamp(fill, 0.0, 1.0);

    const float width = static_cast<float>(fill) * frame->getContentSize().width;
    const float narrowest = frame->getOriginalSize().width;
    _expBoxBar->setContentSize({std::max(width, narrowest), _expBoxBar->getContentSize().height});
    // The content never gets narrower than the frame's original width; a shorter bar is squeezed
    // by scale instead. A wanted width of 10 with a narrowest of 40 gives content 40 at scale
    // 0.25.
    _expBoxBar->setScaleX(width < narrowest && narrowest > 0 ? width / narrowest : 1);
}

void CCExpBoxDlg::OnBtnClaim(engine::Object* sender) {
    // The level stays to claim until the server's answer, so a tap while the dialog goes would ask for it twice.
    if (isClosing())
        return;
    playClick();
    if (sender) {
        const kro::ResUserGemMileage& mileage = village().userMileage();
        if (mileage.has_need_claim_level())
            Model::GameModel::sharedInstance()->ClaimGemMileage(mileage.need_claim_level());
        else
            // The record has changed since the dialog was drawn; the next level is not the player's yet.
            engine::log::info("didn't find the claim level!");
    }
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
