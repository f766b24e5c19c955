// BackgroundWriter on the desktop: a slow job never holds the thread that gives it; jobs
// run in order, the latest of a key in place of one still waiting; replies run only on
// the thread that takes them; the writer's end waits for every job given.
#include "platform/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A job that waits until the test lets it go: as a write held by a slow disk.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> entered{false};
};

TEST(BackgroundWriter, ASlowJobHoldsNotTheGiverAndTheOrderIsKept) {
    BackgroundWriter writer;
    Gate gate;
    std::mutex mutex;
    std::vector<std::string> ran;  // in the order the jobs ran
    const auto job = [&](const std::string& name) {
        return [&, name]() -> BackgroundWriter::Reply {
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(name);
            return nullptr;
        };
    };
    writer.post("", [&]() -> BackgroundWriter::Reply {
        gate.entered = true;
        gate.opened.wait();
        std::lock_guard<std::mutex> lock(mutex);
        ran.push_back("slow page");
        return nullptr;
    });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!gate.entered && Clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(gate.entered) << "the writer never began";

    // While the first job is held, the giver goes on: each post returns at once.
    const auto before = Clock::now();
    writer.post("settings", job("settings muted"));
    writer.post("", job("another page"));
    writer.post("settings", job("settings unmuted"));  // in place of the first, still waiting
    writer.post("bests", job("bests"));
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(1));
    EXPECT_FALSE(writer.takeDone()) << "nothing done yet";
    gate.open.set_value();
    writer.finish();
    EXPECT_EQ(ran, (std::vector<std::string>{"slow page", "settings unmuted", "another page", "bests"}));
}

TEST(BackgroundWriter, RepliesRunOnTheTakersThreadInOrder) {
    BackgroundWriter writer;
    std::vector<std::thread::id> ranOn;
    std::vector<int> order;
    for (int i = 1; i <= 3; ++i) {
        writer.post("", [&, i]() -> BackgroundWriter::Reply {
            return [&, i] {
                ranOn.push_back(std::this_thread::get_id());
                order.push_back(i);
            };
        });
    }
    writer.finish();
    EXPECT_TRUE(order.empty()) << "a reply ran before it was taken";
    EXPECT_TRUE(writer.takeDone());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    for (const std::thread::id& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(writer.takeDone()) << "each reply runs once";
}

TEST(BackgroundWriter, ItsEndWaitsForEveryJobGiven) {
    std::atomic<int> done{0};
    {
        BackgroundWriter writer;
        for (int i = 0; i < 5; ++i) {
            writer.post("", [&]() -> BackgroundWriter::Reply {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++done;
                return nullptr;
            });
        }
    }
    EXPECT_EQ(done, 5);
}

}  // namespace
