/*
 * Looks at the X server from outside the program under test, through a connection of its own. A
 * test can find windows by title, which walks the window tree down from the root, read colours off
 * the root window as one pixel or as a rectangle to compare later, and ask a window to close. It
 * all runs over the one connection that the constructor opens and the destructor closes. X errors
 * are swallowed once an object exists, so a failed call shows only in its return value or a null
 * pointer.
 */
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvo::EndToEnd {

// A connection to the X server the test runs on (DISPLAY), for what the test
// has to look at: which windows are shown, the colour of a screen pixel.
class XDisplay
{
public:
    struct Pixel
    {
        int r = 0;
        int g = 0;
        int b = 0;
        bool operator==(const Pixel& other) const { return r == other.r && g == other.g && b == other.b; }
    };

    // A throw from here means the destructor never runs, so XCloseDisplay is not handed a null
    // display. The error handler holds for the whole process; Xlib's default one would end the
    // program at the first error.
    XDisplay() : display(XOpenDisplay(nullptr))
    {
        if (display == nullptr) {
            throw std::runtime_error("No X display: run the test under scripts/with-xvfb");
        }
        // Windows come and go while the tree is walked; a vanished one is no error.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XDisplay() { XCloseDisplay(display); }
    // The connection has one owner; a copy would close it a second time.
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The shown windows whose title is exactly name.
    std::vector<Window> findWindows(const std::string& name)
    {
        std::vector<Window> found;
        // The root window is tested as well, and a parent comes before its children in the result.
        search(DefaultRootWindow(display), name, found);
        return found;
    }

    // A rectangle of the screen as it is now (x, y from the top left).
    struct Picture
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<Pixel> pixels;

        // Screen coordinates inside the picture.
        const Pixel& at(int screenX, int screenY) const
        {
            // Rows lie one after another: in a picture at (100, 50) that is 20 wide, at(103, 52)
            // reads index 2 * 20 + 3 = 43. Both coordinates must lie inside the picture.
            return pixels.at(std::size_t((screenY - y) * width + (screenX - x)));
        }
        // The place counts too: equal colours captured elsewhere on the screen make a different
        // picture.
        bool operator==(const Picture& other) const
        {
            return x == other.x && y == other.y && width == other.width && height == other.height &&
                   pixels == other.pixels;
        }
    };

    Picture capture(int x, int y, int width, int height)
    {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width),
                                  unsigned(height), AllPlanes, ZPixmap);
        // A rectangle reaching off the screen is an X error, which arrives here as a null image
        // because the handler stays silent.
        if (image == nullptr) {
            throw std::runtime_error("Unable to read the screen");
        }
        Picture picture{x, y, width, height, {}};
        picture.pixels.reserve(std::size_t(width * height));
        // Top row first, each from left to right: the order Picture::at counts in.
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const unsigned long value = XGetPixel(image, column, row);
                picture.pixels.push_back({channel(value, image->red_mask), channel(value, image->green_mask),
                                          channel(value, image->blue_mask)});
            }
        }
        XDestroyImage(image);
        return picture;
    }

    Pixel pixel(int x, int y)
    {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            throw std::runtime_error("Unable to read the screen");
        }
        const unsigned long value = XGetPixel(image, 0, 0);
        Pixel result{channel(value, image->red_mask), channel(value, image->green_mask),
                     channel(value, image->blue_mask)};
        // Frees the image with its pixel data and masks, so the channels have to be taken out
        // before.
        XDestroyImage(image);
        return result;
    }

    // What a window manager does when the user closes the window.
    void requestClose(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        // With format 32 the receiver reads the data as longs: first the protocol asked for, then
        // the time.
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // XSendEvent only puts the request in Xlib's buffer; without the flush it could wait there
        // until a later call.
        XFlush(display);
    }

private:
    // Moves the mask down to its lowest set bit and the value with it: value 0x336699 with mask
    // 0xff0000 gives shift 16 and 0x33, so 51. An empty mask ends the loop at once and gives 0.
    static int channel(unsigned long value, unsigned long mask)
    {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return int((value >> shift) & mask);
    }

    // Takes _NET_WM_NAME if the window has it, else the older WM_NAME through XFetchName. A window
    // with neither, or one that has vanished, has an empty title.
    std::string title(Window window)
    {
        Atom type;
        int format;
        unsigned long count;
        unsigned long remaining;
        unsigned char* data = nullptr;
        std::string result;
        const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
        // The length 1024 counts units of 32 bits, so up to 4096 bytes are read. A property that
        // does not exist is still a Success, with type None, hence the second check.
        if (XGetWindowProperty(display, window, netName, 0, 1024, False, AnyPropertyType, &type, &format,
                               &count, &remaining, &data) == Success &&
            type != None && data != nullptr) {
            result.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
            return result;
        }
        if (data != nullptr) {
            XFree(data);
        }
        char* name = nullptr;
        if (XFetchName(display, window, &name) != 0 && name != nullptr) {
            result = name;
            XFree(name);
        }
        return result;
    }

    void search(Window window, const std::string& name, std::vector<Window>& found)
    {
        XWindowAttributes attributes;
        // The attributes fail for a vanished window, and then its title is not asked for.
        // IsViewable also needs every ancestor to be mapped.
        if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable &&
            title(window) == name) {
            found.push_back(window);
        }
        Window root;
        Window parent;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
            return;
        }
        // Copied so that Xlib's list can be freed before the recursion, not held at every level of
        // it.
        const std::vector<Window> list(children, children + count);
        if (children != nullptr) {
            XFree(children);
        }
        for (Window child : list) {
            search(child, name, found);
        }
    }

    Display* display;
};

} // namespace Korvo::EndToEnd

// Xlib's macros with common names would break headers included after this one.
#undef None
#undef Bool
#undef Status
#undef Success
#undef True
#undef False
