// Starts a program and tells how long it took from exec to its first window mapped on
// the X display, then ends it with SIGTERM and tells its peak memory and CPU time:
//   quantrel_map_watch PROGRAM [ARGS...]  ->  "map_ms=41.2 rss_kib=38120 cpu_ms=37"
// Without a window manager a top-level window maps straight onto the root window, so
// the first MapNotify there is the program's; with one, it is the frame the window
// manager maps around it.

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double millisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) * 1e3 +
           static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_watch: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    double mapped = -1;
    const int fd = ConnectionNumber(display);
    while (mapped < 0 && millisecondsSince(start) < 20000) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && mapped < 0)
                mapped = millisecondsSince(start);
        }
        if (mapped >= 0)
            break;
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 100);
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "map_watch: the program ended before mapping a window\n");
            return 1;
        }
    }
    // Ended a moment later, as a user would not, so that start-up work queued after
    // the map still counts in CPU and memory.
    usleep(300000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    XCloseDisplay(display);
    if (mapped < 0) {
        std::fprintf(stderr, "map_watch: no window was mapped\n");
        return 1;
    }
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("map_ms=%.1f rss_kib=%ld cpu_ms=%.0f\n", mapped, usage.ru_maxrss, cpu);
    return 0;
}
