/*
 * Copies a rectangle of the X screen into a row by row array of opaque ARGB pixels, which stays
 * usable after the display is closed and can be written out as a PNG.
 */
#include "runtime/web/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstring>
#include <stdexcept>

namespace runtime::testing {

ScreenCapture::ScreenCapture(int x, int y, int width, int height) : width_(width), height_(height) {
    // A null name means the display in the DISPLAY variable.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) throw std::runtime_error("no X display to capture");
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        XCloseDisplay(display);
        throw std::runtime_error("the rectangle is not on the screen");
    }
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            // X leaves the top byte undefined in this use, so it is masked off and set to FF,
            // which lets tests compare whole colours.
            pixels_[static_cast<std::size_t>(row * width_ + column)] =
                0xFF000000u | (XGetPixel(image, column, row) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
}

void ScreenCapture::writePng(const std::string& path) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y) {
        // Copied by rows because cairo's stride may exceed 4 bytes times the width.
        std::memcpy(data + y * stride, &pixels_[static_cast<std::size_t>(y * width_)], static_cast<std::size_t>(width_) * 4);
    }
    // Cairo has to be told that its pixels were changed directly.
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

}  // namespace runtime::testing
