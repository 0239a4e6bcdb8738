#include "runtime/movie/SvgRenderer.h"

#include <librsvg/rsvg.h>

#include "runtime/core/Trace.h"

namespace runtime {

SvgRenderer::SvgRenderer(const std::string& svg, const Rectangle& viewBox) : viewBox_(viewBox) {
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle_ == nullptr) {
        Trace::write(std::string("A picture could not be read for drawing: ") + (error != nullptr ? error->message : "unknown fault"));
        if (error != nullptr) g_error_free(error);
    }
}

SvgRenderer::~SvgRenderer() {
    if (handle_ != nullptr) g_object_unref(handle_);
}

void SvgRenderer::paint(cairo_t* context) const {
    if (handle_ == nullptr || viewBox_.isEmpty()) return;
    const RsvgRectangle viewport{viewBox_.x, viewBox_.y, viewBox_.width, viewBox_.height};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle_, context, &viewport, &error)) {
        Trace::write(std::string("A picture could not be drawn: ") + (error != nullptr ? error->message : "unknown fault"));
        if (error != nullptr) g_error_free(error);
    }
}

}  // namespace runtime
