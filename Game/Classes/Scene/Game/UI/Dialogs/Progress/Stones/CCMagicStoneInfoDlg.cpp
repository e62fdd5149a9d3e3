/*
 * Fills three panels, one a stone colour, with what the stones of that colour add at each level.
 * The panels come from the layout bindings, so they must be bound before the drawing, which starts
 * 0.2 seconds after entry. One helper draws all three, which differ only in the colour's
 * configuration and the text format. The way back opens the merge dialog and closes this one.
 */
#include "Scene/Game/UI/Dialogs/Progress/Stones/CCMagicStoneInfoDlg.h"

#include <array>
#include <cstdio>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

namespace kro::Game::UI {

using namespace engine::actions;

namespace {

const Utilities::Creatable<CCMagicStoneInfoDlg> kCreatable{"CCMagicStoneInfoDlg"};

engine::Node* addLabel(engine::Node* panel, const std::string& text, engine::Point position, float scale) {
    return panel->addChild(bitmapLabel(text, {0.5f, 0.5f}, position, scale));
}

/// One column a level, each with its stone, its effect and its level.
void drawPanel(engine::Node* panel, const std::string& colour, const char* effectFormat) {
    if (!panel)
        return;
    const auto& levels = Model::GameModel::sharedInstance()->magicStoneConfigOfName(colour);
    if (levels.empty())
        return;
    const engine::Size size = panel->getContentSize();
    // The width is shared equally and each column is drawn about its middle: 500 wide with 10
    // levels gives steps of 50 and middles at 25, 75 and so on to 475.
    const float step = size.width / static_cast<float>(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const float x = step * 0.5f + step * static_cast<float>(i);
        if (engine::Ref<Graphics::Sprite> icon = Utilities::getMagicStoneIcon(colour, static_cast<int>(i))) {
            icon->setPosition({x, size.height * 0.45f});
            panel->addChild(icon);
        }
        // A level without a configuration entry still gets its column, with an effect of 0; the
        // cast drops a fraction, so 2.5 shows as 2.
        const int effect = levels[i] ? static_cast<int>(levels[i]->effectValue) : 0;
        addLabel(panel, formatted(effectFormat, effect), {x, size.height * 0.2f}, 0.6f);
        // Levels count from 0 in the configuration and from 1 on the screen.
        if (engine::Node* level =
                addLabel(panel, formatted("Lvl:%d", static_cast<int>(i) + 1), {x, size.height * 0.63f}, 0.4f))
            level->setColor(engine::kYellow);
    }
}

}  // namespace

void CCMagicStoneInfoDlg::describe(Core::LayoutBindings& layout) {
    layout.member("redBG", _redBG);
    layout.member("purpleBG", _purpleBG);
    layout.member("blueBG", _blueBG);
    layout.button("OnBtnBack", &CCMagicStoneInfoDlg::OnBtnBack);
    CCDialog::describe(layout);
}

void CCMagicStoneInfoDlg::onEnter() {
    CCDialog::onEnter();
    if (background())
        background()->runAction(sequence(delay(0.2f), call([this] { drawDlg(); })));
}

void CCMagicStoneInfoDlg::drawDlg() {
    drawPanel(_redBG, Model::MAGICSTONE_TYPE_RED_STR, "+%d");
    // The doubled percent sign prints as one, so an effect of 5 reads +5%.
    drawPanel(_purpleBG, Model::MAGICSTONE_TYPE_PURPLE_STR, "+%d%%");
    drawPanel(_blueBG, Model::MAGICSTONE_TYPE_BLUE_STR, "+%d%%");
}

void CCMagicStoneInfoDlg::OnBtnBack() {
    openDialog(kMergeStoneDialog, {}, [](int, const Core::Parameters&) {});
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
