#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "Tests/LocalServer/ConnectionFixture.h"

// The sanitizers bring allocators of their own, which the one below would stand in for.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KRO_HAS_OWN_ALLOCATOR
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KRO_HAS_OWN_ALLOCATOR
#endif
#endif

#ifndef KRO_HAS_OWN_ALLOCATOR
namespace kro::Testing {
namespace {

/// While one lives, every allocation but those of the thread that made it fails: the servers' threads find the memory
/// used up, as in a process whose address space is, and the test's own goes on.
struct Scarcity {
    static inline std::atomic<bool> on{false};
    static inline std::atomic<std::thread::id> spared{};

    Scarcity() {
        spared = std::this_thread::get_id();
        on = true;
    }
    ~Scarcity() { on = false; }
    Scarcity(const Scarcity&) = delete;
    Scarcity& operator=(const Scarcity&) = delete;

    static bool fails() { return on.load(std::memory_order_relaxed) && std::this_thread::get_id() != spared.load(); }
};

}  // namespace
}  // namespace kro::Testing

void* operator new(std::size_t size) {
    if (kro::Testing::Scarcity::fails())
        throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace kro::Testing {
namespace {

/// With the usual limits, whose deadline of a request leaves a silent connection its place throughout.
class PortShortage : public ServerConnections {
protected:
    PortShortage() : ServerConnections(ConnectionLimits()) {}

    /// The lines that the shortage logged, which are expected: where it strikes first differs from one build to
    /// another.
    void forgiveShortage() {
        for (const std::string& line : log.takeWarnings())
            EXPECT_THAT(line,
                        testing::AnyOf(testing::HasSubstr("for want of memory"), testing::HasSubstr("out of memory"),
                                       testing::HasSubstr("cannot start another worker")));
    }

    /// Whether the reception has taken every connection made before this: it takes them in the order they come, and
    /// answers this one only once it has taken it.
    bool hasTakenThoseBefore() {
        const auto probe = intruder(webPort, "127.0.0.3");
        probe->sendBytes(formPost("/kw/userinfo", "sid=ticket"));
        return probe->untilClosed(10s).value_or("").starts_with("HTTP/1.1 200");
    }
};

TEST_F(PortShortage, AWebConnectionThatFindsNoMemoryAsItComesGivesBackItsPlace) {
    const std::string from = "127.0.0.2";
    // One of the address is held, so that counting another of it takes no memory: that one finds none as it is kept.
    auto held = intruder(webPort, from);
    ASSERT_TRUE(hasTakenThoseBefore());
    {
        const Scarcity scarcity;
        const auto newcomer = intruder(webPort, from);
        EXPECT_TRUE(newcomer->closesWithin(10s));
    }
    forgiveShortage();

    // The address holds as many as ever, the one held among them: the newcomer was not left counted. The held one
    // stays open, since the port may hear of its closing only after the others have come.
    Intruders crowd;
    for (std::size_t each = 1; each < ConnectionLimits().connectionsPerAddress; ++each)
        crowd.push_back(intruder(webPort, from));
    ASSERT_TRUE(hasTakenThoseBefore());
    for (auto& each : crowd)
        each->sendBytes(formPost("/kw/userinfo", "sid=ticket"));
    EXPECT_EQ(std::ranges::count_if(
                  crowd, [](auto& each) { return each->untilClosed(10s).value_or("").starts_with("HTTP/1.1 200"); }),
              static_cast<long>(crowd.size()));
}

TEST_F(PortShortage, AGameConnectionThatFindsNoMemoryAsItComesLeavesThePortOpen) {
    Player ann(server->webUrl());
    ann.webLogin("ann");
    // The port's first connection, for which nothing that an earlier one held can be used again.
    {
        const Scarcity scarcity;
        EXPECT_TRUE(intruder(ann.gamePort())->closesWithin(10s));
    }
    ann.connect();
    EXPECT_EQ(ann.gameLogin().code(), 0);
    // The port may say so after the connection has closed, but before it takes another.
    forgiveShortage();
}

}  // namespace
}  // namespace kro::Testing
#endif
