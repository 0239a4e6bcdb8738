// A display object that shows vector drawing only; never a pointer target itself (its container is).
#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace runtime {

class Shape : public DisplayObject {
public:
    Shape() = default;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool contentContains(Point local) const override { return graphics_.fillContains(local); }
    void paintContent(Canvas& canvas) const override;
    bool contentOpaque() const override { return graphics_.isOpaqueRectangle(); }
    std::string className() const override { return "Shape"; }

private:
    Graphics graphics_{*this};
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace runtime
