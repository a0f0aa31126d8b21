// The main-thread queue: callbacks posted from any thread run on the main
// thread, in the order posted, at the start of the next frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/journal.h"

using namespace engine;
using cookery::testing::Harness;
using cookery::testing::journal;

namespace {

// Writes its frame hooks into the journal; its update posts a callback.
class FrameNotes : public Component {
public:
    std::string label = "c";
    static void reflect(Reflect<FrameNotes>& r) { r.field("label", &FrameNotes::label); }
    void start() override { journal().push_back(label + ":start"); }
    void update() override {
        journal().push_back(label + ":update");
        // The lambda captures nothing, so it can run in the next frame without relying on this
        // component still being there.
        world().main_thread_queue()->post([] { journal().push_back("posted in update"); });
    }
    void late_update() override { journal().push_back(label + ":late"); }
};
COOKERY_COMPONENT(FrameNotes);

class MainThreadQueueTest : public ::testing::Test {
protected:
    // The journal is shared by the tests, so entries left by an earlier one would break the exact
    // comparisons below.
    void SetUp() override { journal().clear(); }
    Harness h;
};

TEST_F(MainThreadQueueTest, CallbacksFromOtherThreadsRunOnTheMainThreadInTheOrderEachPosted) {
    constexpr int kThreads = 4, kEach = 500;
    struct Ran {
        int thread, index;
        std::thread::id on;
    };
    // Needs no lock: the workers only post, and the callbacks that push into it run inside
    // h.step(), after the joins.
    std::vector<Ran> ran;
    auto queue = h.world().main_thread_queue();
    std::vector<std::thread> workers;
    // Both lambdas copy t, and the posted one copies i too, because the loop variables have moved
    // on by the time a callback runs.
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                queue->post([&ran, t, i] { ran.push_back({t, i, std::this_thread::get_id()}); });
        });
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until the next frame";
    EXPECT_EQ(queue->pending(), static_cast<std::size_t>(kThreads * kEach));

    h.step();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kEach));
    // next[t] is the index due from thread t. Threads may interleave freely: (0,0), (1,0), (0,1)
    // passes, but (0,1) before (0,0) fails.
    std::vector<int> next(kThreads, 0);
    for (const Ran& r : ran) {
        EXPECT_EQ(r.on, std::this_thread::get_id());
        EXPECT_EQ(r.index, next[r.thread]++) << "thread " << r.thread << " out of order";
    }
    EXPECT_EQ(queue->pending(), 0u);
}

TEST_F(MainThreadQueueTest, PostingWhileTheMainThreadStepsLosesAndRepeatsNothing) {
    constexpr int kPosts = 5000;
    std::vector<int> ran;
    std::atomic<bool> done{false};
    auto queue = h.world().main_thread_queue();
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i) queue->post([&ran, i] { ran.push_back(i); });
        // Set after the last post, so once the loop below sees it the queue holds whatever has not
        // run yet, and the step after the join drains that.
        done = true;
    });
    while (!done) h.step();
    worker.join();
    h.step();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(ran[i], i);
}

TEST_F(MainThreadQueueTest, TheQueueRunsFirstInTheFrameAndWhatItPostsWaitsAFrame) {
    h.load_text(R"({"objects": [{"name": "A", "components": [{"type": "FrameNotes", "label": "a"}]}]})");
    auto queue = h.world().main_thread_queue();
    queue->post([&] {
        journal().push_back("posted before frame 1");
        // A component made by a callback starts and updates in the same frame.
        h.world().create_object("B")->add_component<FrameNotes>()->label = "b";
        h.world().main_thread_queue()->post([] { journal().push_back("posted by a callback"); });
    });
    h.step();
    // The callback runs before the starts, so B starts and updates along with A in frame 1. The
    // three posts made during the frame stay queued.
    EXPECT_EQ(journal(), (std::vector<std::string>{"posted before frame 1", "a:start", "b:start", "a:update",
                                                   "b:update", "a:late", "b:late"}));
    journal().clear();
    h.step();
    // Posting order decides: the callback posted while the queue was running, before the two
    // updates did. No start lines appear because both components started in frame 1.
    EXPECT_EQ(journal(), (std::vector<std::string>{"posted by a callback", "posted in update", "posted in update",
                                                   "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(MainThreadQueueTest, AThreadThatOutlivesTheWorldPostsIntoNothing) {
    std::shared_ptr<MainThreadQueue> queue;
    bool ran = false;
    {
        World other;
        queue = other.main_thread_queue();
    }
    h.world().make_current();
    queue->post([&] { ran = true; });
    h.step();
    EXPECT_FALSE(ran);
    // The shared_ptr keeps the queue alive after its world is gone. post() still accepts and
    // counts the callback, but h.step() runs another world's queue.
    EXPECT_EQ(queue->pending(), 1u);
}

}  // namespace
