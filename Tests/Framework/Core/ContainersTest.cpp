/*
 * Checks the pointer containers and the name map through what they return and hold. The elements
 * are addresses of letters, so the content of a container can be read back as a word, with "_" for
 * null. The queue is compared with a std::deque that gets the same random moves, while the others
 * follow fixed scripts.
 */
#include <deque>

#include <gmock/gmock.h>

#include "Engine/Base/Random.h"
#include "KroFramework/Containers/PtrAry.h"
#include "KroFramework/Containers/PtrList.h"
#include "KroFramework/Containers/PtrQueue.h"
#include "KroFramework/Core/FlatNameMap.h"

namespace kro::Utilities {
namespace {

// Not const, because the containers take plain void pointers.
char alphabet[] = "abcdefghijklmnopqrstuvwxyz";

void* letter(char c) {
    return &alphabet[c - 'a'];
}

char charOf(void* element) {
    return element ? *static_cast<char*>(element) : '_';
}

std::string spell(const CPtrAry& array) {
    std::string text;
    for (int i = 0; i < array.GetCount(); ++i)
        text += charOf(array[i]);
    return text;
}

TEST(PtrAry, InsertsPadsAndRemovesAndIgnoresBadIndexes) {
    CPtrAry array;
    for (const char c : {'a', 'b', 'c'})
        array.Add(letter(c));
    // The array holds three elements, so indexes 3 and 4 are filled with null and the two p's land
    // at 5 and 6, giving "abc__pp".
    array.InsertAt(5, letter('p'), 2);
    array.InsertAt(1, letter('q'), 1);
    // A negative index, and an index equal to the count in RemoveAt and SetAt, change nothing.
    // InsertAt differs, as it accepts indexes beyond the end.
    array.InsertAt(-1, letter('x'), 1);
    array.RemoveAt(0);
    array.RemoveAt(array.GetCount());
    array.SetAt(array.GetCount(), letter('x'));
    EXPECT_EQ(spell(array), "qbc__pp");
    EXPECT_EQ(array.GetAt(-1), nullptr);

    // Inserting an array into itself must put in its content as it was before the call: q, then
    // all of "qbc__pp", then the rest "bc__pp", 14 elements in all.
    array.InsertAt(1, &array);
    EXPECT_EQ(spell(array), "qqbc__ppbc__pp");
    CPtrAry copy;
    copy.Copy(array);
    array.RemoveAll();
    array.InsertAt(2, letter('z'), 1);
    // Append returns the index of the first element it added, which is the old count of 14.
    EXPECT_EQ(copy.Append(array), 14);
    EXPECT_EQ(spell(copy), "qqbc__ppbc__pp__z");
}

TEST(PtrAry, GrowsByItsStep) {
    CPtrAry array;
    // This sets the capacity and the step but not the count, since the first Add still returns 0.
    // With a step of 16, 65 elements need five steps, hence 80.
    array.SetSize(10, 16);
    for (int i = 0; i <= 64; ++i)
        EXPECT_EQ(array.Add(letter('a')), i);
    EXPECT_EQ(array.capacity(), 80);
    // A step of 0 selects the default of 64. The capacity falls to one such step, so the last of
    // the 65 elements is cut off.
    array.SetSize(0, 0);
    EXPECT_EQ(array.GetCount(), 64);
    array.RemoveAll();
    array.FreeExtra();
    EXPECT_EQ(array.GetData(), nullptr);
    array.Add(nullptr);
    EXPECT_EQ(array.capacity(), 64);
}

TEST(PtrList, PositionsStayGoodWhileOthersComeAndGo) {
    CPtrlist list;
    list.AddTail(letter('c'));
    const auto middle = list.GetHeadPos();
    list.InsertAfter(middle, letter('d'));
    list.InsertBefore(middle, letter('b'));
    // The same letter now stands at both ends, d b c d, so that the search from the middle can
    // show that it does not start at the head.
    EXPECT_EQ(list.AddHead(letter('d')), 4);
    EXPECT_EQ(list.InsertAfter(nullptr, letter('x')), nullptr);
    EXPECT_EQ(list.Find(letter('d'), middle), list.GetTailPos());
    list.SetAt(middle, letter('m'));
    list.RemoveHead();

    std::string walked;
    // GetNext returns the element at the position and moves the position on, so the loop ends when
    // that becomes null.
    for (auto position = list.GetHeadPos(); position;)
        walked += charOf(list.GetNext(position));
    list.RemoveAt(middle);
    for (auto position = list.GetTailPos(); position;)
        walked += charOf(list.GetPrev(position));
    EXPECT_EQ(walked, "bmddb");

    // Only two elements are left, so the third call meets an empty list and must do nothing.
    for (int i = 0; i < 3; ++i)
        list.RemoveTail();
    EXPECT_EQ(list.GetHead(), nullptr);
}

TEST(PtrQueue, KeepsItsOrderWhileItWrapsGrowsAndShrinks) {
    engine::Random random(1);
    CPtrQueue queue;
    queue.SetGrowBy(3);
    std::deque<void*> expected;
    for (int i = 0; i < 2000; ++i) {
        void* element = letter(static_cast<char>('a' + i % 26));
        // Of eleven moves six push and four pop, so the queue tends to grow, while the remaining
        // one trims it. After a trim the queue is full, and the next push has to grow it wherever
        // its head lies in the ring.
        const int move = random.below(11);
        if (move < 3) {
            expected.push_front(element);
            ASSERT_EQ(queue.PushHead(element), std::ssize(expected));
        } else if (move < 6) {
            expected.push_back(element);
            ASSERT_EQ(queue.PushTail(element), std::ssize(expected));
        } else if (move == 6 || expected.empty()) {
            queue.FreeExtra();
            ASSERT_EQ(queue.capacity(), queue.GetCount());
        } else if (move < 9) {
            ASSERT_EQ(queue.PopHead(), expected.front());
            expected.pop_front();
        } else {
            ASSERT_EQ(queue.PopTail(), expected.back());
            expected.pop_back();
        }
    }

    std::deque<void*> visited;
    const auto gather = [](void* element, void* out) {
        static_cast<std::deque<void*>*>(out)->push_back(element);
        return true;
    };
    queue.EnumpPtrQueue(gather, &visited);
    EXPECT_EQ(visited, expected);

    // With no spare slots the slot before the head is the tail, so stepping back from the head
    // wraps round to it.
    queue.FreeExtra();
    EXPECT_EQ(*queue.GetPrevPos(queue.GetHeadPos()), queue.GetTail());
    EXPECT_EQ(*queue.GetNextPos(queue.GetHeadPos()), expected[1]);
    EXPECT_EQ(queue.GetNextPos(nullptr), nullptr);
    queue.RemoveAll();
    EXPECT_EQ(queue.PopHead(), nullptr);
}

TEST(FlatNameMap, FindsEveryNameAsItGrowsAndMissesOthers) {
    kro::Core::FlatNameMap<int> table;
    EXPECT_EQ(table.find("absent"), nullptr);
    // Enough names for several growths; names made at run time equal the constants of the same text.
    constexpr int kNames = 300;
    // The names are built anew for each lookup, so a hit rests on the text and not on the address
    // of a string.
    for (int i = 0; i < kNames; ++i)
        table[Name("@name#" + std::to_string(i) + "@")] = i;
    for (int i = 0; i < kNames; ++i) {
        const int* found = table.find(Name("@name#" + std::to_string(i) + "@"));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
    }
    EXPECT_EQ(*table.find("@name#7@"), 7);
    EXPECT_FALSE(table.contains("@name#300@"));
    EXPECT_FALSE(table.contains(""));

    table["@name#7@"] = -7;
    EXPECT_EQ(*table.find("@name#7@"), -7);
    table.clear();
    EXPECT_FALSE(table.contains("@name#7@"));
}

}  // namespace
}  // namespace kro::Utilities
