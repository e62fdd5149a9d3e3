/*
 * Checks the pool by the addresses it hands out and the text of its statistics. Most tests make a
 * pool of their own, so the counts start at zero. The one for makePooled uses the shared instance
 * and therefore compares with the bytes requested before it began.
 */
#include <sstream>
#include <thread>

#include <gmock/gmock.h>

#include "KroFramework/Core/MemPool.h"

namespace kro {
namespace {

using testing::HasSubstr;

// The largest payload: one page of 1 MiB less the prefix kept with each chunk.
constexpr std::size_t kLargest = (1 << 20) - CMemPool::psize;

std::string statsOf(const CMemPool& pool) {
    std::ostringstream text;
    pool.stats(text);
    return text.str();
}

TEST(MemPool, ARequestGoesToTheFirstClassThatHoldsItAndIsAligned) {
    // Chunks double from 8 bytes, prefix included, so class 3 has 32 bytes and holds 28, while 29
    // needs class 4. Class 18 fills the page.
    for (const auto& [size, id] : std::map<std::size_t, int>{{4, 1}, {5, 2}, {28, 3}, {29, 4}, {kLargest, 18}}) {
        CMemPool pool;
        // Several chunks are taken because a first one alone would not show how its neighbours are
        // aligned.
        for (int i = 0; i < 3; ++i) {
            void* payload = pool.alloc(size);
            std::memset(payload, 1, size);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(payload) % (id == 1 ? 8 : 16), 0u) << size;
        }
        EXPECT_THAT(statsOf(pool), HasSubstr("STAT " + std::to_string(id) + ":used_chunks 3\r\n"));
    }
    EXPECT_EQ(CMemPool().alloc(0), nullptr);
    EXPECT_EQ(CMemPool().alloc(kLargest + 1), nullptr);
}

TEST(MemPool, FreedChunksComeBackLastInFirstOutAndAreReported) {
    CMemPool pool;
    // Both sizes fall into the class of 28 bytes, so the two chunks share one free list, and b,
    // freed last, is handed out first.
    void* a = pool.alloc(20);
    void* b = pool.alloc(21);
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.requestedBytes(), 0u);
    EXPECT_EQ(pool.alloc(16), b);
    EXPECT_EQ(statsOf(pool),
              "STAT 3:chunk_size 28\r\nSTAT 3:chunk_vsize 32\r\nSTAT 3:chunks_per_page 32768\r\n"
              "STAT 3:total_pages 1\r\nSTAT 3:total_chunks 32768\r\nSTAT 3:used_chunks 1\r\n"
              "STAT 3:free_chunks_list 1\r\nSTAT 3:free_chunks_list_end 32766\r\n"
              "STAT active_slabs 1\r\nSTAT total_malloced 1048576\r\n-------------------END----------------\r\n");

    std::ostringstream ratio;
    pool.ratio(ratio);
    // The ratio sets the 16 bytes asked for against the whole chunk of 32, not against its payload
    // of 28.
    EXPECT_THAT(ratio.str(), testing::AllOf(HasSubstr("total_requested(R): 16\n"), HasSubstr("R/U=0.5\n")));
    EXPECT_EQ(pool.alloc(28), a);
}

TEST(MemPool, ALimitRefusesFurtherPagesButNotAClassesFirst) {
    CMemPool pool;
    // The limit is smaller than a page, yet each class may take its first one. The largest class
    // fits one chunk in a page, so its second request fails until the first is freed.
    pool.init_slabs(/*limit=*/1, /*factor=*/2, /*smallest=*/0);
    void* only = pool.alloc(kLargest);
    EXPECT_NE(only, nullptr);
    EXPECT_EQ(pool.alloc(kLargest), nullptr);
    EXPECT_NE(pool.alloc(1), nullptr);
    pool.free(only);
    EXPECT_EQ(pool.alloc(kLargest), only);
}

TEST(MemPool, PooledObjectsAreDestroyedAndReturnedOnAnyThread) {
    const std::size_t before = CMemPool::get_instance()->requestedBytes();
    const auto witness = std::make_shared<int>();
    const auto churn = [&witness] {
        std::vector<std::shared_ptr<std::shared_ptr<int>>> held(16);
        // Each slot is overwritten many times, which destroys the object it held. Every object
        // holds a share in the witness, so a final count of 1 shows that all destructors ran.
        for (std::size_t i = 0; i < 2000; ++i)
            held[i % held.size()] = makePooled<std::shared_ptr<int>>(witness);
    };
    std::thread other(churn);
    churn();
    other.join();
    EXPECT_EQ(witness.use_count(), 1);
    EXPECT_EQ(CMemPool::get_instance()->requestedBytes(), before);
    EXPECT_EQ((makePooled<std::array<char, kLargest + 1>>()), nullptr);
}

}  // namespace
}  // namespace kro
