#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LocalServer/Network/Workers.h"
#include "Tests/Support/LogCapture.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;

TEST(Workers, ATaskThatNoThreadCanTakeIsDroppedAndTheOthersGoOn) {
    bool threadsStart = false;
    Server::Workers workers(4, [&](std::function<void()> work) {
        if (!threadsStart)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(work));
    });
    std::atomic<int> ran = 0;

    // With no thread at all, the task is dropped at once, with what it holds.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    EXPECT_FALSE(workers.enqueue([held = std::move(held), &ran] { ++ran; }));
    EXPECT_TRUE(watched.expired());

    // Once one runs, it takes in turn the tasks for which no other could start.
    threadsStart = true;
    std::promise<void> release;
    EXPECT_TRUE(workers.enqueue([&ran, released = release.get_future().share()] {
        released.wait();
        ++ran;
    }));
    threadsStart = false;
    EXPECT_TRUE(workers.enqueue([&ran] { ++ran; }));
    EXPECT_TRUE(workers.enqueue([&ran] { ++ran; }));
    release.set_value();
    for (const auto start = std::chrono::steady_clock::now();
         ran < 3 && std::chrono::steady_clock::now() - start < 10s;)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ran, 3);
}

TEST(Workers, ATaskThatThrowsEndsAloneAndItsWorkerGoesOn) {
    const LogCapture log;
    Server::Workers workers(1);
    std::atomic<int> ran = 0;
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    EXPECT_TRUE(workers.enqueue([held = std::move(held)] { throw std::bad_alloc(); }));
    EXPECT_TRUE(workers.enqueue([] { throw std::runtime_error("a fault"); }));
    EXPECT_TRUE(workers.enqueue([&ran] { ++ran; }));
    for (const auto start = std::chrono::steady_clock::now();
         ran < 1 && std::chrono::steady_clock::now() - start < 10s;)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ran, 1);
    // What the task that threw held, such as its connection, is let go.
    EXPECT_TRUE(watched.expired());
    EXPECT_THAT(log.text(), testing::HasSubstr("server: a task failed: a fault"));
}

}  // namespace
}  // namespace kro::Testing
