/*
 * Looks at other programs' windows over X11 and types keys into them. List walks the window tree
 * from the root and keeps the viewable windows that have a title, together with their process.
 * TypeKey focuses one window and sends a key press and release through the XTest extension. Both
 * work through a Connection object, which swaps in a tolerant error handler for the length of the
 * call, because a window can vanish between two requests.
 */
#include "platform/desktop/DesktopWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>

namespace Platform {
namespace {

// A window may go between two requests about it: its errors are not fatal here.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A display server under load may drop a connection: the call then finds
// nothing, and the process goes on (neither the broken pipe nor the library's
// exit ends it).
void KeepConnectionLoss(Display*, void*) {}

// A connection to the display for the life of one call, with its errors ignored.
class Connection {
 public:
  Connection() {
    // A static initializer runs once, so the signal is set to ignored at the first connection and
    // stays so for the whole process.
    static const bool pipeLossIgnored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)pipeLossIgnored;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    XSetIOErrorExitHandler(display_, KeepConnectionLoss, nullptr);
    // Xlib has one error handler for the whole process, not one per display, so the former one is
    // kept for the destructor to put back.
    previous_ = XSetErrorHandler(IgnoreError);
  }
  ~Connection() {
    if (!display_) return;
    // Errors arrive later than the requests that caused them; the sync brings them in while
    // IgnoreError is still installed.
    XSync(display_, False);
    XSetErrorHandler(previous_);
    XCloseDisplay(display_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* Get() const { return display_; }

 private:
  Display* display_ = nullptr;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// The bytes of a window property of 8-bit items; empty when it has none.
std::string TextProperty(Display* display, ::Window window, Atom property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::string text;
  // The length counts 32-bit units, so at most 4096 bytes are read and a longer text is cut. When
  // the property has another type, Xlib returns no items and the text stays empty.
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &left, &data) ==
          Success &&
      data && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return text;
}

long ProcessOf(Display* display, ::Window window) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  long process = 0;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &actualType, &format, &count, &left,
                         &data) == Success &&
      data && format == 32 && count == 1) {
    // Xlib hands out 32-bit items as an array of long, even where long has 64 bits, so reading
    // through an int pointer would be wrong in general.
    process = *reinterpret_cast<const long*>(data);
  }
  if (data) XFree(data);
  return process;
}

}  // namespace

std::vector<DesktopWindows::Window> DesktopWindows::List() {
  std::vector<Window> windows;
  Connection connection;
  Display* display = connection.Get();
  if (!display) return windows;
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  // Windows still to visit. The whole tree is searched, not just the root's children, because a
  // window manager may put a program's window inside a frame of its own.
  std::vector<::Window> pending{DefaultRootWindow(display)};
  while (!pending.empty()) {
    const ::Window window = pending.back();
    pending.pop_back();
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
      pending.insert(pending.end(), children, children + count);
    }
    if (children) XFree(children);
    if (window == DefaultRootWindow(display)) continue;
    XWindowAttributes attributes;
    // IsViewable means that the window and its ancestors are mapped. The attribute call also fails
    // for a window that has gone since it was queued.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
    std::string title = TextProperty(display, window, netName, utf8);
    // The older property serves programs that do not set the UTF-8 name.
    if (title.empty()) title = TextProperty(display, window, XA_WM_NAME, XA_STRING);
    if (title.empty()) continue;
    windows.push_back({window, title, ProcessOf(display, window)});
  }
  return windows;
}

bool DesktopWindows::TypeKey(unsigned long window, const std::string& keyName) {
  Connection connection;
  Display* display = connection.Get();
  if (!display || window == 0) return false;
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) return false;
  const KeySym symbol = XStringToKeysym(keyName.c_str());
  // Code 0 stands for both an unknown key name and a symbol that no key on this keyboard carries.
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
  if (code == 0) return false;
  XWindowAttributes attributes;
  // X refuses focus for a window that is not viewable, so this is checked before any key is sent.
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  // Fake key events go to whichever window has the focus, so this request must come before them.
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  // Waits until the server has handled the requests. True says that the key was sent, not that the
  // window reacted to it.
  XSync(display, False);
  return true;
}

}  // namespace Platform
