// Times a program's first drawing in a window: from the fork that starts it to the first X DAMAGE
// report on any top-level window it makes (the first pixels painted, not just the window mapped),
// then reads its peak memory a moment later and ends it.
//
//   first_paint [--timeout SECONDS] -- PROGRAM [ARGS...]
//   prints: "<milliseconds to first paint> <peak memory in kB>", or exits 1 on a time-out or an
//   early exit of the program.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long PeakMemoryKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

void Stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    double timeout = 10.0;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc) {
            timeout = std::atof(argv[++first]);
        } else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_paint [--timeout SECONDS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_paint: no X display with the DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto t0 = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[first], argv + first);
        ::_exit(127);
    }
    const auto deadline = t0 + std::chrono::duration<double>(timeout);
    bool painted = false;
    while (!painted) {
        while (!painted && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display);
            } else if (event.type == damageEvent + XDamageNotify) {
                painted = true;
            }
        }
        if (painted) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "first_paint: no paint within %.0f s\n", timeout);
            Stop(child);
            return 1;
        }
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first_paint: %s ended before it painted\n", argv[first]);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, 5);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Peak memory once start-up has settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const long peak = PeakMemoryKb(child);
    Stop(child);
    XCloseDisplay(display);
    std::printf("%.1f %ld\n", ms, peak);
    return 0;
}
