#pragma once

#include <sys/resource.h>

#include <csignal>

namespace varnel::testing {

// No write of a byte to a file succeeds while this is in force, as on a full disk: the
// process's file size limit is 0 and the signal that comes with it is ignored, so write()
// fails instead (with EFBIG where a full disk gives ENOSPC).
class WritesFail {
public:
    WritesFail() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WritesFail() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace varnel::testing
