/*
 * Checks that a property list becomes nested dictionaries and arrays whose leaves are all texts,
 * with the same result from memory and from a file. Damaged input must give no value and log
 * exactly one warning.
 */
#include <gmock/gmock.h>

#include "KroFramework/Resources/PropertyList.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

namespace kro::Core {
namespace {

using engine::Array;
using engine::Dictionary;

// The parser hands over a text with an entity in three pieces.
constexpr std::string_view kDocument = R"(<plist><dict>
    <key>a&amp;b</key> <dict> <key>inner</key> <string>x&lt;y</string> </dict>
    <key>list</key> <array> <integer>12</integer> <real>0.5</real> <true/> <array><false/></array> </array>
    <key>ignored</key> <data>AA==</data>
    <key>blank</key> <string/>
</dict></plist>)";

TEST(PropertyList, BecomesContainersOfTexts) {
    // Numbers keep their spelling, true and false become 1 and 0, and the key of a data element is
    // dropped, while a blank string keeps its key.
    const Dictionary expected{
        {"a&b", Dictionary{{"inner", "x<y"}}}, {"list", Array{"12", "0.5", "1", Array{"0"}}}, {"blank", ""}};
    const Testing::TemporaryFolder folder;
    EXPECT_EQ(createCCDictionaryWithData(kDocument), expected);
    EXPECT_EQ(createCCDictionaryWithContentsOfFile(folder.write("a.plist", kDocument)), expected);

    const std::string list = "<array><dict><key>k</key><true/></dict><dict/></array>";
    // A list read as a dictionary gives its first element, or nothing if that element is no
    // dictionary.
    const Dictionary first{{"k", "1"}};
    EXPECT_EQ(createCCDictionaryWithData(list), first);
    EXPECT_EQ(createCCArrayWithContentsOfFile(folder.write("b.plist", list)), (Array{first, Dictionary()}));
    EXPECT_EQ(createCCDictionaryWithData("<array><true/></array>"), std::nullopt);
}

TEST(PropertyList, ADamagedOneIsRefusedWithAWarning) {
    std::vector<std::string> documents{"<true/>"};
    for (int depth = 0; depth < 1000; ++depth)
        documents[0] = "<dict>" + documents[0] + "</dict>";
    // Every proper prefix must fail, from the empty text to the one lacking only the last
    // character.
    for (std::size_t length = 0; length < kDocument.size(); ++length)
        documents.emplace_back(kDocument.substr(0, length));

    Testing::LogCapture log;
    for (const std::string& document : documents) {
        EXPECT_EQ(createCCDictionaryWithData(document), std::nullopt) << document;
        EXPECT_EQ(log.takeWarnings().size(), 1u) << document;
    }
}

}  // namespace
}  // namespace kro::Core
