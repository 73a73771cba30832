#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "game/flow/frame_pool.h"

namespace varnel {

// A lazily started coroutine that a caller co_awaits: the phases of a hand are written as
// Tasks that await their waits. Awaiting a Task starts it and resumes the caller when it
// finishes (symmetric transfer, so long chains do not grow the stack). Destroying a Task
// destroys its suspended frame, and with it every Task that frame is awaiting: that is how
// a running hand is abandoned. The phases return nothing, so only Task<void> is defined.
template <class T = void>
class Task;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
            auto next = done.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(std::size_t size) { return FramePool::ofThisThread().take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        FramePool::ofThisThread().give(frame, size);
    }
};

}  // namespace detail

template <>
class [[nodiscard]] Task<void> {
public:
    struct promise_type : detail::PromiseBase {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        void return_void() noexcept {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { reset(); }

    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
                handle.promise().continuation = caller;
                return handle;
            }
            void await_resume() {
                if (handle.promise().error) std::rethrow_exception(handle.promise().error);
            }
        };
        return Awaiter{handle_};
    }

    // For the root of a chain, run by the table rather than awaited: starts it (it runs
    // until its first wait), tells whether it has finished, and rethrows what escaped it.
    void start() { handle_.resume(); }
    bool done() const { return !handle_ || handle_.done(); }
    void rethrowIfFailed() const {
        if (handle_ && handle_.done() && handle_.promise().error) {
            std::rethrow_exception(handle_.promise().error);
        }
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Task(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace varnel
