#include "KroFramework/Core/MemPool.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>

#include <sanitizer/asan_interface.h>
#include <unistd.h>

#include "KroFramework/Utilities/NeverDestroyed.h"

namespace kro {

namespace {

constexpr std::uint32_t kPageSize = 1 << 20;
constexpr std::uint32_t kSmallestChunk = 8;
constexpr double kGrowthFactor = 2;

/// The resident size of the process in bytes, or 0.
std::size_t get_rss() {
    // Its second number, in pages. The fuller /proc/self/stat puts the program's name, which may hold spaces, before
    // it.
    std::ifstream sizes("/proc/self/statm");
    std::int64_t total = 0;
    std::int64_t resident = 0;
    sizes >> total >> resident;
    return sizes ? static_cast<std::size_t>(resident * sysconf(_SC_PAGESIZE)) : 0;
}

float quotient(std::size_t a, std::size_t b) {
    return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 0;
}

}  // namespace

CMemPool* CMemPool::get_instance() {
    static Utilities::NeverDestroyed<CMemPool> instance;
    return instance.get();
}

CMemPool::CMemPool() {
    init_slabs(/*limit=*/0, kGrowthFactor, kSmallestChunk);
}

void CMemPool::init_slabs(std::uint32_t limit, double factor, std::uint32_t smallest) {
    const std::lock_guard lock(_lock);
    _mem_limit = limit;
    _classes = {};
    _largest_class = 0;
    const auto addClass = [this](std::uint32_t size) {
        _classes[++_largest_class] = {
            .chunk_vsize = size, .chunk_size = size - psize, .chunks_per_page = kPageSize / size};
    };

    double size = std::max(smallest, kSmallestChunk);
    while (size >= kSmallestChunk && size <= kPageSize / 2.0 && _largest_class < kMaxClasses - 1) {
        const std::uint32_t rounded = (static_cast<std::uint32_t>(size) + psize - 1) / psize * psize;
        addClass(rounded);
        size = rounded * factor;
    }
    addClass(kPageSize);
}

void* CMemPool::alloc(std::size_t size) {
    const std::lock_guard lock(_lock);
    const int id = get_slab_id(size);
    if (id == 0)
        return nullptr;

    SlabClass& slab = _classes[id];
    std::byte* chunk = nullptr;
    if (!slab.free_slots.empty()) {
        chunk = slab.free_slots.back();
        slab.free_slots.pop_back();
    } else if (slab.page_end || new_slab(slab)) {
        chunk = slab.page_end;
        slab.page_end = --slab.page_end_free > 0 ? chunk + slab.chunk_vsize : nullptr;
    } else {
        return nullptr;
    }

    slab.requested += size;
    const auto header = static_cast<std::uint32_t>(size);
    std::memcpy(chunk, &header, psize);
    ASAN_UNPOISON_MEMORY_REGION(chunk + psize, size);
    return chunk + psize;
}

void CMemPool::free(void* payload) {
    if (!payload)
        return;
    std::byte* chunk = static_cast<std::byte*>(payload) - psize;
    std::uint32_t size = 0;
    std::memcpy(&size, chunk, psize);

    const std::lock_guard lock(_lock);
    const int id = get_slab_id(size);
    if (id == 0)
        return;
    try {
        _classes[id].free_slots.push_back(chunk);
    } catch (const std::bad_alloc&) {
        return;  // The chunk is not recycled.
    }
    _classes[id].requested -= size;
    // The address sanitizer cannot see into the pool, so it is told.
    ASAN_POISON_MEMORY_REGION(payload, size);
}

int CMemPool::get_slab_id(std::size_t size) const {
    for (int id = 1; size > 0 && id <= _largest_class; ++id) {
        if (size <= _classes[id].chunk_size)
            return id;
    }
    return 0;
}

bool CMemPool::new_slab(SlabClass& slab) {
    const std::size_t length = std::size_t{slab.chunk_vsize} * slab.chunks_per_page;
    if (_mem_limit != 0 && _mem_malloced + length > _mem_limit && slab.total_pages > 0)
        return false;

    // The first header ends where the first line does, which aligns every payload.
    constexpr std::size_t kPadding = kAlignment - psize;
    try {
        _pages.push_back(std::make_unique_for_overwrite<Line[]>((kPadding + length + kAlignment - 1) / kAlignment));
    } catch (const std::bad_alloc&) {
        return false;
    }
    slab.page_end = reinterpret_cast<std::byte*>(_pages.back().get()) + kPadding;
    slab.page_end_free = slab.chunks_per_page;
    ++slab.total_pages;
    _mem_malloced += length;
    return true;
}

std::size_t CMemPool::requestedBytes() const {
    const std::lock_guard lock(_lock);
    std::size_t bytes = 0;
    for (const SlabClass& slab : _classes)
        bytes += slab.requested;
    return bytes;
}

void CMemPool::stats() const {
    stats(std::cout);
}

void CMemPool::stats(std::ostream& out) const {
    const std::lock_guard lock(_lock);
    int active = 0;
    for (int id = 1; id <= _largest_class; ++id) {
        const SlabClass& slab = _classes[id];
        if (slab.total_pages == 0)
            continue;
        ++active;
        const auto print = [&](const char* name, std::size_t value) {
            out << "STAT " << id << ':' << name << ' ' << value << "\r\n";
        };
        print("chunk_size", slab.chunk_size);
        print("chunk_vsize", slab.chunk_vsize);
        print("chunks_per_page", slab.chunks_per_page);
        print("total_pages", slab.total_pages);
        print("total_chunks", slab.totalChunks());
        print("used_chunks", slab.usedChunks());
        print("free_chunks_list", slab.free_slots.size());
        print("free_chunks_list_end", slab.page_end_free);
    }
    out << "STAT active_slabs " << active << "\r\nSTAT total_malloced " << _mem_malloced << "\r\n"
        << "-------------------END----------------\r\n";
}

void CMemPool::ratio() const {
    ratio(std::cout);
}

void CMemPool::ratio(std::ostream& out) const {
    const std::lock_guard lock(_lock);
    std::size_t requested = 0;
    std::size_t used = 0;
    for (const SlabClass& slab : _classes) {
        requested += slab.requested;
        used += slab.chunk_vsize * slab.usedChunks();
    }
    const std::size_t resident = get_rss();
    if (resident == 0) {
        out << "getRSS error" << std::endl;
        return;
    }
    out << "--------stat & ratio--------\n"
        << "total_requested(R): " << requested << '\n'
        << "total_used(U): " << used << '\n'
        << "total_malloced(M): " << _mem_malloced << '\n'
        << "rss(T): " << resident << '\n'
        << "R/U=" << quotient(requested, used) << '\n'
        << "U/M=" << quotient(used, _mem_malloced) << '\n'
        << "M/T=" << quotient(_mem_malloced, resident) << std::endl;
}

}  // namespace kro
