/*
 * Checks that a UTF-8 text is cut to a byte limit without splitting a character.
 */
#include <gtest/gtest.h>

#include "Scene/Game/UI/Dialogs/Union/CCCreateDlg.h"

namespace kro::Testing {
namespace {

using Game::UI::cutToWholeCharacters;

TEST(UnionTexts, AFailureIsCutAfterTheLastWholeCharacterThatFits) {
    const std::string cyrillic = "Не удалось основать союз: имя занято другим союзом (7)";  // two bytes a letter
    // Byte 62 ends a letter and byte 63 begins the next, so the cut falls back to 62.
    const std::string cut = cutToWholeCharacters(cyrillic, 63);
    EXPECT_LE(cut.size(), 63u);
    EXPECT_EQ(cut, cyrillic.substr(0, cut.size()));
    EXPECT_GE(cut.size(), 62u);
    EXPECT_NE(static_cast<unsigned char>(cut.back()) & 0xC0, 0xC0);  // no lead byte left alone

    const std::string chinese = "联盟创建失败联盟创建失败联盟创建失败联盟创建失败（7）";  // three bytes a character
    // 63 bytes hold 21 characters exactly; 62 hold only 20, or 60 bytes.
    EXPECT_EQ(cutToWholeCharacters(chinese, 63).size(), 63u);
    EXPECT_EQ(cutToWholeCharacters(chinese, 62).size(), 60u);
    EXPECT_EQ(cutToWholeCharacters("Taken (52)", 63), "Taken (52)");
}

}  // namespace
}  // namespace kro::Testing
