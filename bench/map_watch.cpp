// Start-up time of a window program, exactly: from the exec of the program to the X server's
// MapNotify of its top-level window. The watcher subscribes to the root window's structure
// events before it starts the program, so no map is missed and no polling interval is added.
//
// Usage: map-watch [--resident-at MS] TITLE PROGRAM [ARGS...]
// Prints the milliseconds from the exec to the map of the first window titled TITLE (should
// a window's title be set only after its map, the window is watched until it is, and the
// time of its map is still the one reported), then ends the program. With --resident-at, the
// program is left running until MS milliseconds after its exec, and its resident memory then
// (VmRSS, kB) follows the time on the same line. Exit code 1 when no such window is mapped
// within 20 seconds or the program ends first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string titleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// The resident memory of a process in kB, -1 when it cannot be read.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    double residentAt = -1;  // ms after the exec; < 0: not asked for
    if (argc > 2 && std::strcmp(argv[1], "--resident-at") == 0) {
        residentAt = std::strtod(argv[2], nullptr);
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: map-watch [--resident-at MS] TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map-watch: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    std::map<Window, double> mapped;  // top-level windows mapped so far, with their map times
    double found = -1;
    const int fd = ConnectionNumber(display);
    while (found < 0) {
        const auto waited = std::chrono::duration<double>(Clock::now() - start).count();
        if (waited > 20) break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) break;
        if (XPending(display) == 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        Window window = None;
        if (event.type == MapNotify && event.xmap.event == root) {
            window = event.xmap.window;
            mapped[window] =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // Watch its title from now on, in case it is set after the map.
            XSelectInput(display, window, PropertyChangeMask);
        } else if (event.type == PropertyNotify && mapped.count(event.xproperty.window) != 0) {
            window = event.xproperty.window;
        } else {
            continue;
        }
        if (titleOf(display, window) == wanted) found = mapped[window];
    }

    long resident = -1;
    if (found >= 0 && residentAt >= 0) {
        std::this_thread::sleep_until(start +
                                      std::chrono::duration<double, std::milli>(residentAt));
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == 0) resident = residentKb(child);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (found < 0) {
        std::fprintf(stderr, "map-watch: no window \"%s\" was mapped\n", wanted.c_str());
        return 1;
    }
    if (residentAt >= 0) {
        std::printf("%.1f %ld\n", found, resident);
    } else {
        std::printf("%.1f\n", found);
    }
    return 0;
}
