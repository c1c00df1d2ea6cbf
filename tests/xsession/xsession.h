#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// A program started on an X display and watched from outside, as a user's desktop sees
// it: its windows as they are mapped, their names and class, their pixels, and the keys
// typed into it through the XTEST-driven xdotool. For the smoke test and the start-up
// benchmark; both run under a virtual X server.
class XSession {
public:
    // Connects to the display in $DISPLAY.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Starts the program with no arguments, in this process's environment with the given
    // "NAME=value" variables set; the returned id identifies it.
    pid_t Start(const std::string& program, const std::vector<std::string>& environment = {});
    // Waits until a top-level window is mapped, and returns it (nullopt on timeout).
    std::optional<Window> WaitForMappedWindow(std::chrono::milliseconds timeout);
    // Waits for the program to end; its exit status, or nullopt on timeout.
    std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout);
    // Ends the program if it still runs.
    void Kill(pid_t pid);

    std::string WindowName(Window window);   // _NET_WM_NAME, UTF-8
    std::string WindowClass(Window window);  // WM_CLASS: instance and class, space-separated
    // The window's pixel at (x, y) of its client area as 0xRRGGBB.
    unsigned long Pixel(Window window, int x, int y);
    // Types keys with xdotool into the window that has the focus ("Tab", "Return", "alt+s").
    void Keys(const std::string& keys);
    void Type(const std::string& text);

private:
    Display* display_;
};

// The resident memory of a process in bytes, from /proc.
long ResidentBytes(pid_t pid);
