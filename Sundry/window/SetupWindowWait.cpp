#include "Sundry/window/SetupWindowWait.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace sundry::internal {
namespace {

constexpr unsigned kTryGapMs = 1000;

// A window can vanish between being listed and being read; errors on our
// own connection are expected and ignored, others go to the handler
// that was there before.
Display* g_searching = nullptr;
XErrorHandler g_previousHandler = nullptr;

int IgnoreOwnErrors(Display* display, XErrorEvent* error) {
    if (display == g_searching)
        return 0;
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

class Connection {
public:
    Connection() : m_display(std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr) {
        if (!m_display)
            return;
        g_searching = m_display;
        g_previousHandler = XSetErrorHandler(IgnoreOwnErrors);
    }
    ~Connection() {
        if (!m_display)
            return;
        XSync(m_display, False);
        XSetErrorHandler(g_previousHandler);
        g_searching = nullptr;
        XCloseDisplay(m_display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* Get() const { return m_display; }

private:
    Display* m_display;
};

std::vector<Window> ClientList(Display* display) {
    std::vector<Window> windows;
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (clientList != None &&
        XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 65536, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32) {
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data)
        XFree(data);
    return windows;
}

std::vector<Window> ChildrenOf(Display* display, Window parent) {
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, parent, &root, &parentOut, &children, &count) && children)
        windows.assign(children, children + count);
    if (children)
        XFree(children);
    return windows;
}

// The top-level windows: the window manager's client list, else the root's
// children and theirs (a reparenting manager puts clients inside frames).
std::vector<Window> TopLevelWindows(Display* display) {
    std::vector<Window> windows = ClientList(display);
    if (!windows.empty())
        return windows;
    for (Window child : ChildrenOf(display, DefaultRootWindow(display))) {
        windows.push_back(child);
        for (Window grandchild : ChildrenOf(display, child))
            windows.push_back(grandchild);
    }
    return windows;
}

std::string Utf8Property(Display* display, Window window, Atom property) {
    XTextProperty text{};
    std::string value;
    if (!XGetTextProperty(display, window, &text, property) || !text.value)
        return value;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list) {
        if (count > 0 && list[0])
            value = list[0];
        XFreeStringList(list);
    }
    XFree(text.value);
    return value;
}

std::string TitleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", True);
    std::string title = netName != None ? Utf8Property(display, window, netName) : std::string();
    return title.empty() ? Utf8Property(display, window, XA_WM_NAME) : title;
}

bool HasTitled(Display* display, const std::string& wanted) {
    for (Window window : TopLevelWindows(display))
        if (TitleOf(display, window).find(wanted) != std::string::npos)
            return true;
    return false;
}

enum class Look { Found, NotFound, NoDisplay };

// The error handler is the process's: it is replaced only for the length
// of one look, so the toolkit's own X traffic in between meets its own.
Look LookFor(const std::string& wanted) {
    Connection connection;
    if (!connection.Get())
        return Look::NoDisplay;
    return HasTitled(connection.Get(), wanted) ? Look::Found : Look::NotFound;
}

} // namespace

bool IsWindowTitled(const CString& title) {
    return LookFor(title.ToUtf8()) == Look::Found;
}

SetupWait WaitForSetupWindow(const CString& title, Process& installer, int tries,
                             const std::function<void(unsigned milliseconds)>& delay) {
    const std::string wanted = title.ToUtf8();
    for (int i = 0; i < tries; ++i) {
        const Look look = LookFor(wanted);
        if (look == Look::Found)
            return SetupWait::WindowFound;
        if (look == Look::NoDisplay && !installer.IsRunning())
            return SetupWait::InstallerEnded;
        if (i + 1 < tries)
            delay(kTryGapMs);
    }
    return SetupWait::GaveUp;
}

} // namespace sundry::internal
