/*
 * Drives programs under an X display for tests. XSession opens the display named in $DISPLAY,
 * retrying briefly, and listens on the root window so that WaitForMappedWindow can report the next
 * top-level window mapped. Start spawns a program with the inherited environment merged with the
 * given variables, and WaitForExit and Kill reap it. WindowName, WindowClass and Pixel read a
 * window's title, class and pixels, while Keys and Type flush pending requests and hand input to
 * xdotool. ResidentBytes reads a process's resident memory from /proc.
 */
#include "xsession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's own environment, passed on to every spawned program.
extern char** environ;

namespace {

// The char pointers point into argv's strings and stay valid while argv lives; posix_spawnp
// searches PATH, and a non-zero exit or a death by signal both throw.
void Run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
}

// Connects to the display in $DISPLAY. A virtual X server resets itself when its last client
// has left, and refuses connections while it does: the connection is tried again for a
// while before it counts as missing.
Display* OpenDisplay() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        if (std::getenv("DISPLAY") == nullptr || std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

XSession::XSession() : display_(OpenDisplay()) {
    if (!display_)
        throw std::runtime_error("cannot open the X display");
    // SubstructureNotifyMask on the root delivers MapNotify for top-level windows; XSync makes the
    // selection take effect before any Start, so a window mapped right after a launch is not
    // missed.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

XSession::~XSession() {
    XCloseDisplay(display_);
}

pid_t XSession::Start(const std::string& program, const std::vector<std::string>& environment) {
    // The inherited environment, less the variables that the given ones set anew.
    std::vector<std::string> env = environment;
    // A name counts as overridden when a given entry starts with it followed by '=': a given
    // "DISPLAY=:1" drops the inherited DISPLAY, but "LANG=" leaves "LANGUAGE" alone.
    for (char** e = environ; *e; ++e) {
        const std::string variable(*e);
        const std::string name = variable.substr(0, variable.find('='));
        bool overridden = false;
        for (const auto& given : environment)
            overridden = overridden || given.rfind(name + "=", 0) == 0;
        if (!overridden)
            env.push_back(variable);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    // Unlike Run, no PATH search is done, so program must be a path.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("cannot start " + program);
    return pid;
}

std::optional<Window> XSession::WaitForMappedWindow(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Queued events are drained first, because poll only reports bytes not yet read from the
        // connection; override-redirect windows such as menus are skipped.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap.window;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        // Waits for more data for at most the remaining time, then drains again.
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

std::optional<int> XSession::WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

void XSession::Kill(pid_t pid) {
    if (kill(pid, SIGTERM) == 0) {
        // A process still alive 5 s after SIGTERM is sent SIGKILL, and the blocking waitpid reaps
        // it.
        if (!WaitForExit(pid, std::chrono::seconds(5))) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
}

std::string XSession::WindowName(Window window) {
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string result;
    // The title is read as UTF8_STRING, up to 1024 32-bit units; a window without it gives an
    // empty string.
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        result.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return result;
}

std::string XSession::WindowClass(Window window) {
    XClassHint hint{};
    std::string result;
    if (XGetClassHint(display_, window, &hint)) {
        // The result joins name and class with a space, and a missing part becomes empty.
        result =
            std::string(hint.res_name ? hint.res_name : "") + " " + (hint.res_class ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

unsigned long XSession::Pixel(Window window, int x, int y) {
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("cannot read the window's pixels");
    // Only the low 24 bits are kept, dropping any bits above the colour channels.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

void XSession::Keys(const std::string& keys) {
    // XSync first, so that every earlier request has reached the server before xdotool sends
    // input.
    XSync(display_, False);
    Run({"xdotool", "key", "--delay", "30", keys});
}

void XSession::Type(const std::string& text) {
    XSync(display_, False);
    Run({"xdotool", "type", "--delay", "30", text});
}

// VmRSS is given in kB, hence the factor 1024; -1 means the status file had no such line or could
// not be read.
long ResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6) * 1024;
    return -1;
}
