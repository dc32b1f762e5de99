/*
 * Reaches past SDL to the X server, so that a test can read or overwrite what a window really
 * displays. The two window calls borrow SDL's own connection and window handle through X11Window
 * and give up quietly where there is none. ParkPointer needs no window and opens a short-lived
 * connection of its own.
 */
#include "x11_grab.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sdltest {

namespace {

bool X11Window(SDL_Window* window, Display** display, Window* xwindow) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which struct layout the caller was built with, and refuses
    // the query when it is not filled in.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

}  // namespace

void ParkPointer(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    // Closing also sends the queued warp request; without it or a flush the pointer might not
    // move.
    XCloseDisplay(display);
}

void ScribbleOnWindow(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!X11Window(window, &display, &xwindow)) return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return;
    const GC gc = XCreateGC(display, xwindow, 0, nullptr);
    XSetForeground(display, gc, 0xFFFFFF);
    XFillRectangle(display, xwindow, gc, 0, 0, attributes.width, attributes.height);
    XFreeGC(display, gc);
    // Waits until the server has handled the fill, so the window is already white on return.
    XSync(display, False);
}

Grab GrabWindow(SDL_Window* window) {
    Grab grab;
    Display* display;
    Window xwindow;
    if (!X11Window(window, &display, &xwindow)) return grab;
    // A round trip, so that everything drawn before is on the screen.
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return grab;
    XImage* image = XGetImage(display, xwindow, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return grab;
    grab.width = attributes.width;
    grab.height = attributes.height;
    grab.pixels.resize(static_cast<size_t>(grab.width) * grab.height);
    for (int y = 0; y < grab.height; ++y)
        for (int x = 0; x < grab.width; ++x)
            grab.pixels[static_cast<size_t>(y) * grab.width + x] =
                static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return grab;
}

}  // namespace sdltest
