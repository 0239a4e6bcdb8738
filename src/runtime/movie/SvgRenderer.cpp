/*
 * Reads the SVG once on construction and keeps either a handle or the fault, which each paint()
 * then returns.
 */
#include "runtime/movie/SvgRenderer.h"

#include <librsvg/rsvg.h>

namespace runtime {

namespace {

// Takes over the error: the message is copied before the error that owns it is freed.
std::string faultOf(GError* error) {
    std::string fault = error != nullptr ? error->message : "unknown fault";
    if (error != nullptr) g_error_free(error);
    return fault;
}

}  // namespace

SvgRenderer::SvgRenderer(const std::string& svg, const Rectangle& viewBox) : viewBox_(viewBox) {
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle_ == nullptr) readFault_ = faultOf(error);
}

SvgRenderer::~SvgRenderer() {
    if (handle_ != nullptr) g_object_unref(handle_);
}

std::optional<std::string> SvgRenderer::paint(cairo_t* context) const {
    if (handle_ == nullptr) return readFault_;
    // A view box without area leaves nothing to draw, which counts as success and not as a fault.
    if (viewBox_.isEmpty()) return std::nullopt;
    const RsvgRectangle viewport{viewBox_.x, viewBox_.y, viewBox_.width, viewBox_.height};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle_, context, &viewport, &error)) return faultOf(error);
    return std::nullopt;
}

}  // namespace runtime
