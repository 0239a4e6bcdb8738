// A container with its own vector drawing beneath its children.
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace runtime {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // Covers the sprite's own drawing, without its children.
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    // Tests fills alone, so a point on a line outside the filled areas misses although
    // contentBounds takes it in.
    bool contentContains(Point local) const override { return graphics_.fillContains(local); }
    void paintContent(Canvas& canvas) const override;
    bool contentOpaque() const override { return graphics_.isOpaqueRectangle(); }
    std::string className() const override { return "Sprite"; }

private:
    // Keeps a reference to this sprite as its owner; as Graphics cannot be copied, neither can a
    // sprite.
    Graphics graphics_{*this};
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace runtime
