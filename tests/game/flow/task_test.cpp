// The flow's own machinery on its own: the coroutine task that the phases of a hand are
// written in, and the pool its frames come from.
#include "game/flow/task.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/flow/frame_pool.h"

namespace varnel {
namespace {

// Counts the locals of the frames alive, so a test sees every frame's destruction.
struct Alive {
    explicit Alive(int& count) : count_(count) { ++count_; }
    ~Alive() { --count_; }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    int& count_;
};

// A wait that nobody ends: the chain stays suspended until its owner destroys it.
struct Forever {
    std::coroutine_handle<>* where;
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> hand) noexcept { *where = hand; }
    void await_resume() noexcept {}
};

Task<> thrower(std::vector<std::string>& log) {
    log.push_back("thrower");
    throw std::runtime_error("a card that is not there");
    co_return;
}

Task<> middle(std::vector<std::string>& log) {
    co_await thrower(log);
    log.push_back("not reached");
}

Task<> catcher(std::vector<std::string>& log) {
    try {
        co_await middle(log);
    } catch (const std::runtime_error& e) {
        log.push_back(std::string("caught: ") + e.what());
    }
    log.push_back("goes on");
}

// An exception thrown two tasks down reaches the awaiter that catches it, through the task in
// between, and the catcher goes on; one that nobody catches comes out of the root.
TEST(Task, AnExceptionReachesItsAwaiter) {
    std::vector<std::string> log;
    Task<> root = catcher(log);
    root.start();
    EXPECT_TRUE(root.done());
    EXPECT_NO_THROW(root.rethrowIfFailed());
    EXPECT_EQ(log,
              (std::vector<std::string>{"thrower", "caught: a card that is not there", "goes on"}));

    log.clear();
    Task<> uncaught = middle(log);
    uncaught.start();
    EXPECT_TRUE(uncaught.done());
    EXPECT_THROW(uncaught.rethrowIfFailed(), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"thrower"});
}

Task<> nested(int depth, int& alive, std::coroutine_handle<>& waiting) {
    Alive here(alive);
    if (depth == 0) {
        co_await Forever{&waiting};
    } else {
        co_await nested(depth - 1, alive, waiting);
    }
}

// Destroying the root of a suspended chain destroys every frame it awaits: each frame's locals
// are destroyed, and every frame goes back to the pool.
TEST(Task, DestroyingASuspendedChainFreesEveryNestedFrame) {
    FramePool& pool = FramePool::ofThisThread();
    const long before = pool.inUse();
    int alive = 0;
    std::coroutine_handle<> waiting;
    {
        Task<> root = nested(5, alive, waiting);
        EXPECT_EQ(pool.inUse(), before + 1);  // created, not started
        root.start();
        EXPECT_FALSE(root.done());
        EXPECT_TRUE(waiting);
        EXPECT_EQ(alive, 6);
        EXPECT_EQ(pool.inUse(), before + 6);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(pool.inUse(), before);

    // A chain resumed to its end gives its frames back as well.
    Task<> again = nested(3, alive, waiting);
    again.start();
    waiting.resume();
    EXPECT_TRUE(again.done());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(pool.inUse(), before + 1);  // the root's frame, until `again` goes
}

// The pool hands a given-back frame out again for a size of the same class, another class
// gets a block of its own, and sizes beyond the classes go to the heap and back.
TEST(FramePool, ReusesFramesOfTheSameSizeClass) {
    FramePool pool;
    void* a = pool.take(100);  // the class of 65..128 bytes
    void* b = pool.take(200);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.inUse(), 2);
    pool.give(a, 100);
    void* c = pool.take(120);
    EXPECT_EQ(c, a);
    EXPECT_EQ(pool.reused(), 1);
    void* d = pool.take(60);  // a smaller class: not the free 200's block either
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    const std::size_t large = FramePool::kClasses * FramePool::kStep + 1;
    void* e = pool.take(large);
    pool.give(e, large);
    pool.give(b, 200);
    pool.give(c, 120);
    pool.give(d, 60);
    EXPECT_EQ(pool.inUse(), 0);
    EXPECT_EQ(pool.take(200), b);  // last in, first out
    pool.give(b, 200);
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer a frame on the free list is poisoned whole (its link too), and the
// part of a block past the size asked for stays poisoned while it is in use.
TEST(FramePool, PoisonsWhatIsNotInUse) {
    FramePool pool;
    auto* frame = static_cast<char*>(pool.take(100));
    EXPECT_FALSE(__asan_address_is_poisoned(frame));
    EXPECT_FALSE(__asan_address_is_poisoned(frame + 99));
    EXPECT_TRUE(__asan_address_is_poisoned(frame + 100));
    EXPECT_TRUE(__asan_address_is_poisoned(frame + 127));
    pool.give(frame, 100);
    EXPECT_TRUE(__asan_address_is_poisoned(frame));
    EXPECT_TRUE(__asan_address_is_poisoned(frame + 64));
    auto* again = static_cast<char*>(pool.take(128));
    EXPECT_EQ(again, frame);
    EXPECT_FALSE(__asan_address_is_poisoned(again + 127));
    pool.give(again, 128);
}

// A frame used after it was given back is reported, as the heap's would be.
TEST(FramePoolDeathTest, AFrameUsedAfterItWasGivenBackIsReported) {
    EXPECT_DEATH(
        {
            FramePool pool;
            auto* frame = static_cast<volatile char*>(pool.take(100));
            pool.give(const_cast<char*>(frame), 100);
            frame[40] = 1;
        },
        "use-after-poison");
}
#endif

}  // namespace
}  // namespace varnel
