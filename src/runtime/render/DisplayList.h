// What a frame paints, in painting order: the background, each display object's drawing with the transform,
// alpha and way it reaches the frame (see TreePainter), and the bounds of isolated groups. Every entry says
// which device pixels it may change.
//
// The list of the frame before is kept: an entry that is not in it as it was (new, gone, drawn otherwise,
// or moved in the painting order past others) changed the pixels of its old and its new area, and nothing
// else did. Entries that opaque ones above them hide are kept but marked, so that they need no painting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Matrix.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/Region.h"

namespace runtime {

class DisplayList {
public:
    struct Entry {
        enum class Kind : std::uint8_t { Background, Content, GroupBegin, GroupEnd };
        // How content reaches the frame: a bitmap at whole pixels as it is, a cached raster at whole
        // pixels, a raster made for the frame's part only, the raster of another transform transformed,
        // a raster made upright turned into place (see DisplayObject::contentRasterizedUpright), or drawn
        // directly under its transform.
        enum class Path : std::uint8_t { Bitmap, Raster, FrameRaster, StandIn, Turned, Direct };

        Kind kind = Kind::Content;
        Path path = Path::Direct;
        // Composited by adding (content, or a group as a whole).
        bool add = false;
        // Null for the background.
        const DisplayObject* object = nullptr;
        // The innermost isolated group the entry is painted in; null on the frame itself.
        const DisplayObject* group = nullptr;
        Matrix world;
        double alpha = 1;
        DisplayObject::ContentKey content{};
        // The background's colour.
        std::uint32_t color = 0;
        // Raster, StandIn and Turned: the linear transform of the raster shown.
        Matrix rasterLinear;
        // The device pixels it may change, within the frame; groups: what their members may change.
        PixelBox area;
        // GroupBegin: the index of its GroupEnd; GroupEnd: of its GroupBegin.
        std::size_t partner = 0;

        // Found while planning, for painting: the raster when the cache already holds it (Raster, StandIn,
        // Turned), and the device pixels the entry surely paints opaque.
        RasterCache::Raster raster;
        PixelBox opaque;
        // Opaque entries above cover it whole.
        bool hidden = false;
        // Only these parts of the area show; none: all of it.
        std::vector<PixelBox> showing;

        // Whether the entries paint the same pixels in the same places.
        bool paintsAsBefore(const Entry& other) const;
    };

    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // Appends the entry; its index.
    std::size_t add(Entry entry);
    // Slow content was painted from a raster of another transform.
    bool hasStandIns() const { return standIns_; }
    // The entry of the object's drawing; null when it painted none.
    const Entry* contentOf(const DisplayObject& object) const;

    // Indexes the entries once they are all in place.
    void finish();
    // Marks what opaque entries cover, for painting less. Only entries on the frame itself, painted over
    // what is beneath at full alpha, cover anything; the members of an isolated group show as it does.
    void hideCovered();
    // The pixels whose painting differs from the list before.
    Region changesSince(const DisplayList& before) const;
    // Drops the rasters the entries hold once they are painted.
    void releaseRasters();

private:
    struct Key {
        const DisplayObject* object;
        Entry::Kind kind;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::vector<Entry> entries_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    bool standIns_ = false;
};

}  // namespace runtime
