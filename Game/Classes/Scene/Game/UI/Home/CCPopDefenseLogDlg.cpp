/*
 * Builds its rows in code when the dialog enters, from the battle logs in its parameters. Each row
 * adds a mark and two labels to the dialog's background, and the same loop sums the trophies for
 * the label that describe() binds.
 */
#include "Scene/Game/UI/Home/CCPopDefenseLogDlg.h"

#include "Engine/Base/Clock.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Village/BattleLog.h"
#include "Scene/Game/UI/Common/Screen.h"

namespace kro::Game::UI {

using Model::Data::BattleLog;

namespace {

const Utilities::Creatable<CCPopDefenseLogDlg> kCreatable{"CCPopDefenseLogDlg"};

constexpr engine::Point kFirstRow{520, 670};
constexpr float kRowPitch = 60;
constexpr float kRowScale = 0.9f;
constexpr float kNameX = 40;
constexpr float kAgeX = 400;
constexpr float kFontSize = 24;
constexpr float kStroke = 3;
constexpr const char* kFont = "Helvetica";
constexpr const char* kRowFrame = "ui/ui_3/ui_1991_0";

}  // namespace

void CCPopDefenseLogDlg::describe(Core::LayoutBindings& layout) {
    layout.member("Trophies", _trophiesLabel);
    CCDialog::describe(layout);
}

void CCPopDefenseLogDlg::onEnter() {
    CCDialog::onEnter();
    const std::vector<BattleLog> defences = parameters().get<std::vector<BattleLog>>(PARAMETER_DEFENSELOG);
    engine::Node* panel = background();
    const auto now = static_cast<int>(engine::Clock::calendarSeconds());
    engine::Point row = kFirstRow;
    int trophies = 0;
    // Without a background the loop doesn't run and the total stays 0. Entries past the sixth are
    // neither drawn nor counted in the total.
    for (std::size_t i = 0; panel && i < std::min(defences.size(), kMostRows); ++i) {
        const BattleLog& defence = defences[i];
        if (const auto mark = Graphics::Sprite::createWithSpriteFrameName(kRowFrame)) {
            mark->setPosition(row);
            mark->setScale(kRowScale);
            panel->addChild(mark);
        }
        const auto name = Graphics::CCLabelTTFStroke::create(defence.opponentName, kFont, kFontSize, kStroke,
                                                             engine::kBlack, engine::HAlign::Center);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition({row.x + kNameX, row.y});
        panel->addChild(name);

        // The age is in seconds: a battle fought 90 seconds before now passes 90 to the formatter.
        const auto age = engine::Label::create(
            filledText("TID_STREAM_ENTRY_AGE", {{"<time>", Utilities::getTime4BySec(now - defence.battleTime)}}), kFont,
            kFontSize);
        age->setColor(engine::kBlack);
        age->setAnchorPoint({0, 0.5f});
        age->setPosition({row.x + kAgeX, row.y});
        panel->addChild(age);

        // Rows go downwards from y 670, so a sixth one sits at 670 - 5 * 60 = 370.
        row.y -= kRowPitch;
        // Each change keeps its sign: -12, 5 and -20 add up to -27.
        trophies += defence.trophyChange;
    }
    if (_trophiesLabel)
        _trophiesLabel->setString(std::to_string(trophies));
}

}  // namespace kro::Game::UI
