#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace kro {

/// The slab allocator for small records, for any thread. Chunks come in sizes that double from 8 bytes to 1 MiB, are
/// cut from 1 MiB pages and are reused last in, first out. Pages are never given back. Most code wants `makePooled`.
class CMemPool {
public:
    /// Every chunk starts with the size that was asked for, from which `free` finds its class again.
    static constexpr std::uint32_t psize = 4;

    /// Payloads lie on this boundary (on half of it in the 8-byte class).
    static constexpr std::size_t kAlignment = 16;

    /// The process's pool, which is never destroyed.
    static CMemPool* get_instance();

    CMemPool();

    /// Null for 0 bytes, for more than the largest class holds, and when no page can be had.
    void* alloc(std::size_t size);
    void free(void* payload);

    /// Sets a limit on the bytes of all pages (0: none) and rebuilds the classes; only for a pool with nothing handed
    /// out. Payloads are then only as aligned as the chunk sizes are.
    void init_slabs(std::uint32_t limit, double factor, std::uint32_t smallest);

    /// The bytes asked for and not yet freed, for leak checks.
    std::size_t requestedBytes() const;

    /// Print the use of each class, and how the bytes asked for, used, obtained and resident compare: by default to
    /// the standard output.
    void stats() const;
    void stats(std::ostream& out) const;
    void ratio() const;
    void ratio(std::ostream& out) const;

private:
    struct SlabClass {
        std::uint32_t chunk_vsize = 0;
        std::uint32_t chunk_size = 0;
        std::uint32_t chunks_per_page = 0;
        std::vector<std::byte*> free_slots;
        std::byte* page_end = nullptr;  // the next chunk that was never used
        std::uint32_t page_end_free = 0;
        std::uint32_t total_pages = 0;
        std::size_t requested = 0;

        std::size_t totalChunks() const { return std::size_t{total_pages} * chunks_per_page; }
        std::size_t usedChunks() const { return totalChunks() - free_slots.size() - page_end_free; }
    };

    struct alignas(kAlignment) Line {
        std::byte bytes[kAlignment];
    };

    static constexpr int kMaxClasses = 20;

    /// 0 when no class fits.
    int get_slab_id(std::size_t size) const;
    bool new_slab(SlabClass& slab);

    mutable std::mutex _lock;
    std::array<SlabClass, kMaxClasses + 1> _classes;  // numbered from 1
    int _largest_class = 0;
    std::vector<std::unique_ptr<Line[]>> _pages;
    std::size_t _mem_limit = 0;
    std::size_t _mem_malloced = 0;
};

/// A standard allocator over the process's pool.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= CMemPool::kAlignment);
        if (void* memory = CMemPool::get_instance()->alloc(count * sizeof(T)))
            return static_cast<T*>(memory);
        throw std::bad_alloc();
    }

    void deallocate(T* memory, std::size_t) { CMemPool::get_instance()->free(memory); }

    bool operator==(const PoolAllocator&) const = default;
};

/// `std::make_shared` in pooled memory; empty when there is none.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
    try {
        return std::allocate_shared<T>(PoolAllocator<std::remove_const_t<T>>(), std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace kro
