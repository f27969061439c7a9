// What a desktop asks of a window, for the real-window tests:
//   x_window close WINDOW         sends WM_DELETE_WINDOW, as a window manager's close button does
//   x_window ping WINDOW SECONDS  sends _NET_WM_PING every 50 ms for SECONDS and prints three
//                                 numbers: pings sent, pings answered, the longest wait for an
//                                 answer in ms (a ping still unanswered at the end counts with the
//                                 time it has waited). The program's event loop answers a ping, so
//                                 a window whose thread waits (inside a sound, say) answers late.
// The answers go to the root window, to the client that redirects its substructure: the window
// manager's. With a window manager running, ping prints "no answers: a window manager takes them"
// and exits 3.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool g_badAccess = false;

int NoteError(Display* /*display*/, XErrorEvent* error)
{
    if (error->error_code == BadAccess) {
        g_badAccess = true;
    }
    return 0;
}

void SendProtocol(Display* display, Window window, Atom protocol, long stamp)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int Close(Display* display, Window window)
{
    SendProtocol(display, window, XInternAtom(display, "WM_DELETE_WINDOW", False), CurrentTime);
    XSync(display, False);
    return 0;
}

int Ping(Display* display, Window window, double seconds)
{
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    XSetErrorHandler(NoteError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (g_badAccess) {
        std::printf("no answers: a window manager takes them\n");
        return 3;
    }
    std::map<long, Clock::time_point> waiting;
    long next = 1;
    int sent = 0;
    int answered = 0;
    double longest = 0.0;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto due = Clock::now();
    while (Clock::now() < end) {
        if (Clock::now() >= due) {
            waiting[next] = Clock::now();
            SendProtocol(display, window, ping, next++);
            ++sent;
            due += std::chrono::milliseconds(50);
        }
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != protocols ||
                static_cast<Atom>(event.xclient.data.l[0]) != ping) {
                continue;
            }
            const auto it = waiting.find(event.xclient.data.l[1]);
            if (it != waiting.end()) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - it->second).count();
                longest = ms > longest ? ms : longest;
                waiting.erase(it);
                ++answered;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (const auto& [stamp, when] : waiting) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - when).count();
        longest = ms > longest ? ms : longest;
    }
    std::printf("%d %d %.0f\n", sent, answered, longest);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool ping = argc == 4 && std::strcmp(argv[1], "ping") == 0;
    if (!close && !ping) {
        std::fprintf(stderr, "usage: x_window close WINDOW | x_window ping WINDOW SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_window: no X display\n");
        return 1;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const int status = close ? Close(display, window) : Ping(display, window, std::atof(argv[3]));
    XCloseDisplay(display);
    return status;
}
