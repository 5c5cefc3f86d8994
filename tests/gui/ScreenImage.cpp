/*
 * Copies a rectangle of the screen into a wxImage with XGetImage on the root window, over its own
 * display connection. The common 32-bit, LSB-first layout with 0xFF0000/0xFF00/0xFF masks is
 * copied a row at a time. Any other layout is read pixel by pixel, and Channel scales each masked
 * field to 0..255. A default, invalid wxImage comes back when there is no display, the rectangle
 * is empty or the grab fails.
 */
#include "ScreenImage.h"

#include <memory>

// After the wx headers: Xlib defines macros such as None and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The 8-bit value of a colour channel under `mask`.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned char>(value * 255 / top);
}

}  // namespace

wxImage ScreenImage(const wxRect& rect) {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || rect.IsEmpty()) return {};
    const std::unique_ptr<XImage, ImageDestroyer> shot(
        XGetImage(display.get(), DefaultRootWindow(display.get()), rect.x, rect.y,
                  static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), AllPlanes, ZPixmap));
    if (!shot) return {};
    // The image holds 3 bytes per pixel, RGB, filled in row order through `out`.
    wxImage image(rect.width, rect.height);
    // The usual 24-bit screen: read its rows directly, as pixel by pixel is slow for a window.
    if (shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && shot->red_mask == 0xFF0000 &&
        shot->green_mask == 0xFF00 && shot->blue_mask == 0xFF) {
        unsigned char* out = image.GetData();
        for (int y = 0; y < rect.height; ++y) {
            // Each row starts at its own bytes_per_line offset, because rows may be padded past
            // width*4.
            const auto* in = reinterpret_cast<const unsigned char*>(shot->data + y * shot->bytes_per_line);
            // An LSB-first 32-bit pixel lies in memory as blue, green, red, then an unused byte,
            // so in[2] is the red byte.
            for (int x = 0; x < rect.width; ++x, in += 4) {
                *out++ = in[2];
                *out++ = in[1];
                *out++ = in[0];
            }
        }
        return image;
    }
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(shot.get(), x, y);
            image.SetRGB(x, y, Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                         Channel(pixel, shot->blue_mask));
        }
    }
    return image;
}
