// Draws the stage into a frame of premultiplied ARGB32 pixels (rows packed, one native-endian word per
// pixel), only when something on it changed since the frame before.
//
// The frame is kept: when what changed covers a small part of it (see DisplayList), only that part is
// painted again, to the same pixels a whole repaint gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/render/Region.h"

namespace runtime {

class RasterCache;
class Stage;

class Renderer {
public:
    // Room for about 64 full frames of 1280 x 800.
    static constexpr std::size_t DEFAULT_RASTER_BUDGET = 256u * 1024u * 1024u;

    explicit Renderer(std::size_t rasterBudget = DEFAULT_RASTER_BUDGET);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a new frame when the stage needs one, only where it changed; whether any pixel changed.
    bool render(Stage& stage);
    // Draws a new frame whole, whatever changed.
    void redraw(Stage& stage);
    // Where the last frame drawn changed the pixels (the whole frame after a whole repaint).
    const Region& lastChange() const { return lastChange_; }

    // Painted beneath everything; the platform's stage is white.
    void setBackgroundColor(std::uint32_t rgb) { backgroundColor_ = rgb; }

    // The last frame; none before the first.
    const std::uint32_t* pixels() const;
    int width() const;
    int height() const;
    // Unpremultiplied ARGB of one pixel of the last frame; 0 outside it.
    std::uint32_t pixel(int x, int y) const;
    // Rises with every frame drawn: a host shows a new frame when it changed.
    std::uint64_t frameCount() const { return frameCount_; }
    // Writes the last frame as PNG; an Error when the file cannot be written.
    void writePng(const std::string& path) const;

    RasterCache& rasterCache() { return *cache_; }

private:
    struct Frame;
    bool draw(Stage& stage, bool whole);

    std::unique_ptr<Frame> frame_;
    Region lastChange_;
    std::unique_ptr<RasterCache> cache_;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    std::uint64_t frameCount_ = 0;
};

}  // namespace runtime
