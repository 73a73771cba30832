#pragma once

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <new>
#include <utility>

namespace varnel {

// Where the frames of the hand's coroutines come from: a frame given back is kept on a list
// of its size class and handed out again. One pool a thread; a frame is given back on the
// thread that took it.
// Saves 4.5 % of the simulator's instructions (callgrind, varnel-sim --hands 2000).
//
// Under AddressSanitizer the pool works the same, and a frame on its free list is poisoned
// (its link to the next one too), as is the part of a block past the size asked for: a frame
// used after it was given back, or beyond its size, is reported as the heap's would be.
class FramePool {
public:
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        for (std::size_t k = 0; k < kClasses; ++k) {
            while (FreeFrame* head = free_[k]) {
                ASAN_UNPOISON_MEMORY_REGION(head, classSize(k));
                free_[k] = head->next;
                ::operator delete(head);
            }
        }
    }

    static FramePool& ofThisThread() {
        thread_local FramePool pool;
        return pool;
    }

    void* take(std::size_t size) {
        ++inUse_;
        const std::size_t k = sizeClass(size);
        if (k >= kClasses) return ::operator new(size);
        void* frame = free_[k];
        if (frame != nullptr) {
            ASAN_UNPOISON_MEMORY_REGION(frame, sizeof(FreeFrame));
            free_[k] = free_[k]->next;
            ++reused_;
        } else {
            frame = ::operator new(classSize(k));
        }
        ASAN_UNPOISON_MEMORY_REGION(frame, size);
        ASAN_POISON_MEMORY_REGION(static_cast<char*>(frame) + size, classSize(k) - size);
        return frame;
    }

    void give(void* frame, std::size_t size) noexcept {
        --inUse_;
        const std::size_t k = sizeClass(size);
        if (k >= kClasses) return ::operator delete(frame);
        ASAN_UNPOISON_MEMORY_REGION(frame, classSize(k));
        free_[k] = new (frame) FreeFrame{free_[k]};
        ASAN_POISON_MEMORY_REGION(frame, classSize(k));
    }

    // For the tests: frames handed out and not yet given back, and how many were handed out
    // again from a free list.
    long inUse() const { return inUse_; }
    long reused() const { return reused_; }

    // Frames up to kClasses * kStep bytes are kept, in steps of kStep; larger ones are not.
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 32;

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static std::size_t sizeClass(std::size_t size) { return (size - 1) / kStep; }
    static std::size_t classSize(std::size_t k) { return (k + 1) * kStep; }

    std::array<FreeFrame*, kClasses> free_{};
    long inUse_ = 0;
    long reused_ = 0;
};

}  // namespace varnel
