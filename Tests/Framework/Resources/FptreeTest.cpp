/*
 * Covers property trees from JSON, from code and from MessagePack, along with the packed block
 * they are stored in. Texts are packed into one block, unpacked into nodes and spelled out as a
 * single string, so order, repeated keys and values are compared at once. The damage tests use the
 * same walk to show that an accepted block can be read to its end.
 */
#include <boost/property_tree/ptree.hpp>
#include <gmock/gmock.h>

#include "KroFramework/Fptree/FptStrStore.h"
#include "KroFramework/Fptree/MessagePack.h"
#include "KroFramework/Fptree/PackedTree.h"
#include "KroFramework/Fptree/PropertyTree.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Trees.h"

namespace kro {
namespace {

using namespace std::string_literals;

constexpr std::string_view kSample =
    R"({"b": {"x": 1.50, "x": null, "deep": {"flag": true}}, "list": ["p", {"q": "12abc"}], "a.b": "True", "none": {}})";

std::string spell(const FptNode& node) {
    // Here empty() is true for a node that holds text, even empty text. A container without
    // children answers false and is spelled {}, as the root of "{}" is.
    if (node.empty())
        return node.data();
    std::string text = "{";
    int count = 0;
    for (const auto& [key, child] : node)
        text += (count++ > 0 ? " " : "") + key + '=' + spell(child);
    // The stored count has to agree with the children really met on the walk.
    EXPECT_EQ(node.size(), count);
    return text + '}';
}

std::string pack(const FptNode& node) {
    FptreePacker packer;
    packer.Pack(&node);
    return packer.block();
}

TEST(Fptree, JsonKeepsItsOrderItsRepeatedKeysAndItsScalarsAsText) {
    EXPECT_EQ(spell(*Testing::treeFromJson(kSample)),
              "{b={x=1.50 x=null deep={flag=true}} list={=p ={q=12abc}} a.b=True none=}");
    EXPECT_EQ(spell(*Testing::treeFromJson("{}")), "{}");
    // Texts in a block end at a zero byte, so one inside a text cannot be stored.
    EXPECT_THROW(packJson(R"({"a": "\u0000"})", "zero"), std::runtime_error);
}

TEST(Fptree, GettersFollowPathsAndConvert) {
    const auto tree = Testing::treeFromJson(kSample);
    // The first of the repeated keys answers.
    EXPECT_EQ(tree->get("b.x", 0.0f), 1.5f);
    EXPECT_TRUE(tree->get("b.deep.flag", false));
    // The part after the dot is empty and matches the first list entry, as entries have empty
    // keys.
    EXPECT_EQ(tree->get("list.", ""), "p");
    // Leading digits are enough for a number. A text without any gives 0, not the default, and
    // "True" with a capital is not true.
    EXPECT_EQ((*++tree->child("list").begin()).second.get("q", 5), 12);
    EXPECT_EQ(tree->child("b.deep.flag").get_value(99), 0);
    // This getter takes the dot as part of the key, whereas in a path "a.b" means b below a.
    EXPECT_FALSE(tree->get_child_i("a.b")->get_value<bool>());
    for (const char* absent : {"a.b", "B", "b.x.y", "b.dee", "b.deeper", ""})
        EXPECT_EQ(tree->get(absent, "default"), "default") << absent;

    EXPECT_TRUE(tree->child("none").empty());
    EXPECT_FALSE(tree->child("absent").empty());
    EXPECT_EQ(tree->child("b").data(), "");
    EXPECT_EQ(tree->child("b.x").begin(), tree->child("b.x").end());
}

TEST(Fptree, ABlockIsBigEndianUnalignedAndRelativeToEachRecord) {
    // A record takes 32 bytes: three offsets of eight bytes, a count of four, the kind and three
    // zeros. Offsets count from the record's own start, and a sibling of 0 marks the last.
    const auto record = [](char key, char value, char sibling, char count, char kind) {
        const std::string high(7, '\0');
        return high + key + high + value + high + sibling + "\0\0\0"s + count + kind + "\0\0\0"s;
    };
    // The record for a starts at 32, so its key is at 64, its value at 32 + 34 = 66 and its
    // sibling at 32 + 37 = 69, an odd address.
    const std::string block =
        record(0, 32, 0, 2, 1) + record(32, 34, 37, 0, 3) + "a\0xy\0"s + record(32, 34, 0, 0, 3) + "b\0\0"s;
    EXPECT_EQ(packJson(R"({"a": "xy", "b": ""})", "sample"), block);

    std::string buffer(block.size(), '\0');
    ASSERT_TRUE(unpackFptree(block.data(), buffer.data(), block.size()));
    EXPECT_EQ(spell(*reinterpret_cast<const FptNode*>(buffer.data())), "{a=xy b=}");
}

TEST(Fptree, BuiltTreesPackLikeAnyOther) {
    FptNode root("root");
    root.put("k", "1");
    root.put("k", "2");
    FptNode leaf("leaf");
    // The length is more than 16 bits can count.
    leaf.assign(std::string(70'000, 'v').c_str());
    EXPECT_EQ(leaf.text().size(), 70'000u);
    leaf.assign("v");
    // This replaces the first k and leaves the second. The tree gets a copy, so the later change
    // to leaf shows only where it is added afterwards.
    root.put_child("k", leaf);
    root.put_child("new", leaf);
    leaf.put_child("below", FptNode("bare"));
    root.add_child(&leaf);
    EXPECT_EQ(spell(*unpackFptree(pack(root))), "{k={leaf=v} k=2 new={leaf=v} leaf={below={bare={}}}}");
}

TEST(Fptree, ADamagedBlockIsRefusedOrStillSafeToWalk) {
    const std::string block = packJson(kSample, "sample");
    for (std::size_t length = 0; length < block.size(); ++length)
        EXPECT_EQ(unpackFptree(block.substr(0, length)), nullptr) << "cut to " << length;

    for (std::size_t position = 0; position < block.size(); ++position) {
        for (const char byte : {'\0', '\1', '\3', ' ', '\x7f', '\xff'}) {
            std::string damaged = block;
            damaged[position] = byte;
            // A changed byte may go unnoticed; then the walk has to end and the counts have to
            // agree.
            if (const auto tree = unpackFptree(damaged))
                spell(*tree);
        }
    }

    FptNode* chain = FptStrStore::putNode(FptNode("end"));
    // The loop adds one link more than the depth limit. The exchange passes the old head on as the
    // child and makes the new parent the head.
    for (int i = 0; i <= kMaxFptreeDepth; ++i) {
        FptNode* parent = FptStrStore::putNode(FptNode("link"));
        parent->add_child(std::exchange(chain, parent));
    }
    EXPECT_EQ(unpackFptree(pack(*chain)), nullptr);
}

TEST(MessagePack, BecomesATreeOfTexts) {
    // The second document also has the integer key 7, whose entry is left out; binary keys and
    // values are taken as text. The third holds the largest unsigned and the smallest signed
    // 64-bit number.
    const std::pair<std::string, const char*> cases[] = {
        {"\x95\x01\xfe\xca\x40\x20\0\0\xc3\xc0"s, "{=1 =-2 =2.500000 =true =null}"},
        {"\x83\xa1k\x81\xa1j\xa1x\x07\xa1y\xc4\x01k\xc4\x01z"s, "{k={j=x} k=z}"},
        {"\x92\xcf\xff\xff\xff\xff\xff\xff\xff\xff\xd3\x80\0\0\0\0\0\0\0"s,
         "{=18446744073709551615 =-9223372036854775808}"},
    };
    const Testing::TemporaryFolder folder;
    for (const auto& [bytes, expected] : cases) {
        boost::property_tree::ptree tree;
        // The same tree goes through all the failures, so nothing of them may remain in the final
        // result.
        EXPECT_FALSE(read_mp_from_buffer(bytes.substr(0, bytes.size() - 1), tree));
        EXPECT_FALSE(read_mp_from_buffer("", tree));
        EXPECT_FALSE(read_mp(folder.path() / "absent", tree));
        EXPECT_TRUE(read_mp(folder.write("document", bytes), tree));
        EXPECT_EQ(spell(*clone(tree)), expected);
    }
}

}  // namespace
}  // namespace kro
