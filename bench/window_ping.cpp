// How long a program's window leaves a window manager waiting: pings the window the way a window
// manager does (a _NET_WM_PING client message of WM_PROTOCOLS, sent to the window) at a steady pace
// and times each answer. A Qt window answers from its event loop by sending the message back to the
// root window, with the timestamp it was given; this probe listens on the root window for that
// (without redirecting anything, so it is no window manager itself). A window whose thread is busy
// answers late, all at once, when its event loop runs again.
//
//   window_ping (--pid PID | --window ID) --seconds S [--interval MS] [--find-timeout S] [--waits FILE]
//
// --pid finds the program's main window: the largest viewable top-level window whose _NET_WM_PID
// is PID and that is no dialog (no WM_TRANSIENT_FOR), waiting for it up to --find-timeout seconds
// (default 10). --window takes a window id (decimal or 0x hex). --interval is the time between
// pings (default 50 ms). --waits writes one line a ping: "<ms sent after the first> <ms waited>
// <1 answered | 0 not answered>".
//
// Prints one line:
//   pings=N answered=N longest_ms=X p99_ms=X median_ms=X over_100ms=N over_1s=N
// A ping not answered by the end of the run counts as waited until the end. Exit status 0 after a
// whole run, 1 when the window was not found or went away during the run, 2 on wrong arguments.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

bool g_windowGone = false;

int NoteError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow) {
        g_windowGone = true;
    }
    return 0;
}

std::optional<unsigned long> CardinalProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

// The largest viewable top-level window of the process that is not a dialog.
Window MainWindowOf(Display* display, unsigned long pid)
{
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window best = 0;
    long bestArea = -1;
    for (unsigned int i = 0; i < count; ++i) {
        g_windowGone = false;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 || g_windowGone ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (CardinalProperty(display, children[i], wmPid) != pid) {
            continue;
        }
        Window owner = 0;
        if (XGetTransientForHint(display, children[i], &owner) != 0 && owner != 0) {
            continue;
        }
        const long area = long(attributes.width) * attributes.height;
        if (area > bestArea) {
            best = children[i];
            bestArea = area;
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    g_windowGone = false;
    return best;
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr, "usage: window_ping (--pid PID | --window ID) --seconds S [--interval MS] "
                         "[--find-timeout S] [--waits FILE]\n");
    std::exit(2);
}

struct Ping {
    double sentMs = 0; // after the first ping
    double waitMs = 0;
    bool answered = false;
};

} // namespace

int main(int argc, char** argv)
{
    unsigned long pid = 0;
    Window window = 0;
    double seconds = -1;
    double intervalMs = 50;
    double findTimeout = 10;
    const char* waitsPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--pid") == 0 && hasValue) {
            pid = std::strtoul(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--window") == 0 && hasValue) {
            window = std::strtoul(argv[++i], nullptr, 0);
        } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--interval") == 0 && hasValue) {
            intervalMs = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--find-timeout") == 0 && hasValue) {
            findTimeout = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--waits") == 0 && hasValue) {
            waitsPath = argv[++i];
        } else {
            Usage();
        }
    }
    if ((pid == 0) == (window == 0) || seconds <= 0 || intervalMs <= 0) {
        Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_ping: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(NoteError);
    if (window == 0) {
        const auto giveUp = Clock::now() + std::chrono::duration<double>(findTimeout);
        while ((window = MainWindowOf(display, pid)) == 0 && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (window == 0) {
            std::fprintf(stderr, "window_ping: no viewable main window of process %lu\n", pid);
            return 1;
        }
    }
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer goes to the root window for clients that watch its substructure (or, in some
    // toolkits, its structure): both, never the redirect a window manager would hold.
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
    XSync(display, False);
    if (g_windowGone) {
        std::fprintf(stderr, "window_ping: no window 0x%lx\n", window);
        return 1;
    }

    std::vector<Ping> pings;
    std::map<unsigned long, std::size_t> byStamp; // unanswered pings by the timestamp they carry
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(intervalMs));
    auto nextPing = start;
    unsigned long stamp = 1000; // any increasing number will do; a window manager sends its X time
    while (!g_windowGone) {
        auto now = Clock::now();
        if (now >= end) {
            break;
        }
        if (now >= nextPing) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(ping);
            event.xclient.data.l[1] = static_cast<long>(++stamp);
            event.xclient.data.l[2] = static_cast<long>(window);
            XSendEvent(display, window, False, NoEventMask, &event);
            XFlush(display);
            byStamp[stamp] = pings.size();
            pings.push_back({Ms(now - start), 0, false});
            // A probe that fell behind (a busy machine) goes on from now, without a burst.
            nextPing = std::max(nextPing + interval, now);
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const auto arrived = Clock::now();
            if (event.type != ClientMessage || event.xclient.message_type != protocols ||
                static_cast<Atom>(event.xclient.data.l[0]) != ping ||
                static_cast<Window>(event.xclient.data.l[2]) != window) {
                continue;
            }
            const auto it = byStamp.find(static_cast<unsigned long>(event.xclient.data.l[1]));
            if (it != byStamp.end()) {
                Ping& p = pings[it->second];
                p.waitMs = Ms(arrived - start) - p.sentMs;
                p.answered = true;
                byStamp.erase(it);
            }
        }
        now = Clock::now();
        const auto wake = std::min(nextPing, end);
        const int timeoutMs = wake > now ? static_cast<int>(std::ceil(Ms(wake - now))) : 0;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, timeoutMs);
    }
    if (g_windowGone) {
        std::fprintf(stderr, "window_ping: the window 0x%lx went away during the run\n", window);
        return 1;
    }
    const double runMs = Ms(Clock::now() - start);
    std::vector<double> waits;
    std::size_t answered = 0;
    for (Ping& p : pings) {
        if (p.answered) {
            ++answered;
        } else {
            p.waitMs = runMs - p.sentMs; // never answered: it waited until the end
        }
        waits.push_back(p.waitMs);
    }
    XCloseDisplay(display);
    if (waitsPath != nullptr) {
        if (FILE* out = std::fopen(waitsPath, "w")) {
            for (const Ping& p : pings) {
                std::fprintf(out, "%.1f %.1f %d\n", p.sentMs, p.waitMs, p.answered ? 1 : 0);
            }
            std::fclose(out);
        }
    }
    std::sort(waits.begin(), waits.end());
    // Nearest rank: the smallest wait that at least that share of the pings did not exceed.
    const auto rank = [&waits](double share) {
        if (waits.empty()) {
            return 0.0;
        }
        const auto k = static_cast<std::size_t>(std::ceil(share * double(waits.size())));
        return waits[std::clamp<std::size_t>(k, 1, waits.size()) - 1];
    };
    const auto over = [&waits](double ms) {
        return static_cast<long>(waits.end() - std::upper_bound(waits.begin(), waits.end(), ms));
    };
    std::printf("pings=%zu answered=%zu longest_ms=%.1f p99_ms=%.1f median_ms=%.1f over_100ms=%ld over_1s=%ld\n",
                waits.size(), answered, waits.empty() ? 0.0 : waits.back(), rank(0.99), rank(0.5), over(100),
                over(1000));
    return 0;
}
