#include "store/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

namespace varnel::store {
namespace {

std::string failed(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// The directory part of `path` ("." for a bare name).
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes all of `bytes` to `fd`, going on after a write cut short by a signal.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// A temporary file beside `path`, created new (never one that is there already).
int createTemporary(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The temporary files beside `path` that a program killed in the middle of a write left
// behind ("<name>.tmp-<pid>-<n>" of a process no longer running) are removed; those of a
// program still running, this one or another, are its own business.
void removeLeftTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string prefix =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* dir = ::opendir(directoryOf(path).c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        // "<pid>-<n>" after the prefix.
        long pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, error] = std::from_chars(digits, name.data() + name.size(), pid);
        if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-') {
            continue;
        }
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

std::string moveAside(const std::string& path, std::string_view why) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + "." + std::string(why) + "-" + stamp;
    std::string aside = base;
    struct stat taken {};
    for (int n = 2; ::lstat(aside.c_str(), &taken) == 0 && n < 1000; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::lstat(aside.c_str(), &taken) == 0) return {};
    return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

bool regularOrAbsent(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

std::string writeWhole(const std::string& linkOrPath, std::string_view bytes) {
    if (!regularOrAbsent(linkOrPath)) return "not a regular file: " + linkOrPath;
    // A kept file that is a link to one elsewhere (as a person who keeps their settings in
    // one place may make) stays a link: its target is replaced.
    std::string path = linkOrPath;
    struct stat link {};
    if (::lstat(linkOrPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* target = ::realpath(linkOrPath.c_str(), nullptr);
        if (target == nullptr) return failed("cannot follow", linkOrPath, errno);
        path = target;
        std::free(target);
    }
    // Once a file a run: only an earlier program can have left them.
    static std::set<std::string> cleared;
    if (cleared.insert(path).second) removeLeftTemporaries(path);
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) return failed("cannot create a file beside", path, errno);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return failed("cannot write", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed("cannot replace", path, error);
    }
    // The rename is in the directory: flushed with it, it survives a power cut. A directory
    // that cannot be flushed (some file systems refuse) leaves the new file in place all the
    // same.
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

ReadFile readRegular(const std::string& path, std::size_t limit) {
    ReadFile result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.found = errno == ENOENT ? Found::Absent : Found::Unreadable;
        if (errno == ENXIO) result.found = Found::NotRegular;  // a socket or a device gone
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.found = Found::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result.found = Found::NotRegular;
    } else if (static_cast<unsigned long long>(info.st_size) > limit) {
        result.found = Found::TooLarge;
    } else {
        result.found = Found::Read;
        std::array<char, 8192> buffer{};
        while (true) {
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.found = Found::Unreadable;
                result.bytes.clear();
                break;
            }
            if (got == 0) break;
            result.bytes.append(buffer.data(), static_cast<std::size_t>(got));
            if (result.bytes.size() > limit) {  // grown since it was looked at
                result.found = Found::TooLarge;
                result.bytes.clear();
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

}  // namespace varnel::store
