/*
 * Runs a batch of jobs on a few worker threads and the calling thread together. runAll publishes
 * the batch under mutex_, workers woken through wake_ claim jobs by advancing next_, running_
 * counts jobs in progress, and done_ tells runAll when the last one has finished.
 */
#include "game/expert/solver_pool.h"

#include <algorithm>

namespace varnel::expert {

SolverPool& SolverPool::instance() {
    static SolverPool pool;
    return pool;
}

SolverPool::SolverPool() {
    const unsigned cores = std::thread::hardware_concurrency();
    // With 8 cores this gives min(7, 3) = 3 workers. With 1 core it gives none, and runAll then
    // runs every job on the caller.
    const unsigned extra = std::min(cores > 1 ? cores - 1 : 0u, 3u);
    for (unsigned i = 0; i < extra; ++i) workers_.emplace_back([this] { work(); });
}

SolverPool::~SolverPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool SolverPool::runNext(std::unique_lock<std::mutex>& lock) {
    if (jobs_ == nullptr || next_ >= jobs_->size()) return false;
    const std::function<void()>& job = (*jobs_)[next_++];
    ++running_;
    // The lock is released while the job runs, so other threads can claim the next jobs meanwhile.
    lock.unlock();
    job();
    lock.lock();
    --running_;
    if (running_ == 0 && next_ >= jobs_->size()) done_.notify_all();
    return true;
}

void SolverPool::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock,
                   [this] { return stopping_ || (jobs_ != nullptr && next_ < jobs_->size()); });
        if (stopping_) return;
        runNext(lock);
    }
}

void SolverPool::runAll(const std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) return;
    if (workers_.empty() || jobs.size() == 1) {
        for (const std::function<void()>& job : jobs) job();
        return;
    }
    const std::lock_guard turn(callers_);
    std::unique_lock lock(mutex_);
    jobs_ = &jobs;
    next_ = 0;
    wake_.notify_all();
    while (runNext(lock)) {
    }
    // Waiting for running_ to reach 0 keeps jobs_ set, and the batch alive, until no worker still
    // reads it.
    done_.wait(lock, [this, &jobs] { return running_ == 0 && next_ >= jobs.size(); });
    jobs_ = nullptr;
}

}  // namespace varnel::expert
