#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnel::expert {

// A few threads that solve the deals of one decision side by side: one fewer than the
// machine's cores (at most three), the calling thread taking its share. Made on first use and
// kept for the program's life; each thread keeps its own solver between decisions.
class SolverPool {
public:
    static SolverPool& instance();

    SolverPool(const SolverPool&) = delete;
    SolverPool& operator=(const SolverPool&) = delete;
    ~SolverPool();

    // Runs every job, on the pool's threads and the calling one, and returns once all are
    // done. One caller at a time uses the pool; another waits for its turn.
    void runAll(const std::vector<std::function<void()>>& jobs);

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

private:
    SolverPool();
    void work();
    // Takes the next job of the current batch, if any is left.
    bool runNext(std::unique_lock<std::mutex>& lock);

    std::mutex callers_;  // one batch at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::vector<std::function<void()>>* jobs_ = nullptr;
    std::size_t next_ = 0, running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace varnel::expert
