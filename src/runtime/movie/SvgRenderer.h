// A standalone SVG text ready to draw with librsvg, mapped one to one onto the user space of a cairo
// context (the viewport is the document's own view box).
//
// One renderer serves one thread: the main thread keeps one per picture, a warm-up worker makes its own.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Rectangle.h"

typedef struct _RsvgHandle RsvgHandle;

namespace runtime {

class SvgRenderer {
public:
    // An SVG text that librsvg does not read draws nothing.
    SvgRenderer(const std::string& svg, const Rectangle& viewBox);
    ~SvgRenderer();
    SvgRenderer(const SvgRenderer&) = delete;
    SvgRenderer& operator=(const SvgRenderer&) = delete;

    // Draws with the context's transform and clip. Returns librsvg's fault when it could not read or draw
    // the picture, which then draws nothing or part of itself; the context stays usable either way.
    std::optional<std::string> paint(cairo_t* context) const;

private:
    RsvgHandle* handle_ = nullptr;
    std::string readFault_;
    Rectangle viewBox_;
};

}  // namespace runtime
