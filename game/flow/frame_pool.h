#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <utility>

namespace varnel {

// Where the frames of the hand's coroutines come from. A hand starts and ends the same few
// phases over and over (a turn's frame dozens of times a hand), so a frame given back is kept
// on a list of its size class and handed out again, instead of going back to the heap each
// time. One pool a thread; a frame is given back on the thread that took it.
class FramePool {
public:
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        for (FreeFrame*& head : free_) {
            while (head) ::operator delete(std::exchange(head, head->next));
        }
    }

    static FramePool& ofThisThread() {
        thread_local FramePool pool;
        return pool;
    }

    void* take(std::size_t size) {
        const std::size_t k = sizeClass(size);
        if (k >= kClasses || kCheckedByTheSanitizer) return ::operator new(size);
        if (FreeFrame* frame = free_[k]) {
            free_[k] = frame->next;
            return frame;
        }
        return ::operator new(classSize(k));
    }

    void give(void* frame, std::size_t size) noexcept {
        const std::size_t k = sizeClass(size);
        if (k >= kClasses || kCheckedByTheSanitizer) return ::operator delete(frame);
        free_[k] = new (frame) FreeFrame{free_[k]};
    }

private:
    // Under AddressSanitizer every frame goes back to the heap, so that a frame used after it
    // was given back is reported instead of being handed out again unnoticed.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kCheckedByTheSanitizer = true;
#else
    static constexpr bool kCheckedByTheSanitizer = false;
#endif

    struct FreeFrame {
        FreeFrame* next;
    };
    // Frames up to kClasses * kStep bytes are kept, in steps of kStep; larger ones are not.
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 32;
    static std::size_t sizeClass(std::size_t size) { return (size - 1) / kStep; }
    static std::size_t classSize(std::size_t k) { return (k + 1) * kStep; }

    std::array<FreeFrame*, kClasses> free_{};
};

}  // namespace varnel
