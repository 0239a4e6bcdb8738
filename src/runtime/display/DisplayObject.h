// The base of everything shown: placement, alpha, visibility and a name, inside a container of the display tree.
//
// Pointer events dispatched on a display object travel the capture, target and bubble phases along its
// containers. Transforms are cached: the local matrix until a placement property changes, the matrix to the
// root until this object or a container above it moves. Every visible change marks the object and its
// containers as needing a redraw, so that the renderer can skip a frame in which nothing changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Value.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/PropertyTable.h"
#include "runtime/display/Rectangle.h"
#include "runtime/time/TweenTarget.h"

namespace runtime {

class Canvas;
class DisplayObjectContainer;
class Stage;

// How an object is composited: normally, added to what lies beneath, or as an isolated group.
enum class BlendMode { Normal, Add, Layer };

class DisplayObject : public EventDispatcher, public TweenTarget {
public:
    using ChildList = std::vector<std::shared_ptr<DisplayObject>>;

    static inline const std::string ADDED = "added";
    static inline const std::string REMOVED = "removed";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string ENTER_FRAME = "enterFrame";

    DisplayObject();
    ~DisplayObject() override;

    // "instance" followed by a running number unless named.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    void setX(double x);
    double y() const { return y_; }
    void setY(double y);
    // Virtual, like the size below, for objects that stretch their parts instead of scaling.
    virtual double scaleX() const { return scaleX_; }
    virtual void setScaleX(double scaleX);
    virtual double scaleY() const { return scaleY_; }
    virtual void setScaleY(double scaleY);
    // Degrees, clockwise; kept between -180 and 180.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    // 0 (transparent, still touchable) to 1.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode);

    // The extent of the object in its parent's space; setting one scales the object to it.
    virtual double width() const;
    virtual void setWidth(double width);
    virtual double height() const;
    virtual void setHeight(double height);

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const { return stage_; }

    // Local to parent.
    const Matrix& transformMatrix() const;
    // Local to the root of the tree this object is in (the stage when it is shown).
    const Matrix& concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The bounds of the object and its children in the space of targetSpace; null means the object's own space.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Whether the point in stage coordinates is inside the object's bounds, or with shapeFlag inside what it draws.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Whether the local point falls on what the object or one of its visible children draws.
    bool shapeContains(Point local) const;

    // Properties by name, as views mirror model attributes, from the property table of the object's class:
    // here "name", "visible" and the numeric "x", "y", "scaleX", "scaleY", "rotation", "alpha", "width" and
    // "height"; subclasses add theirs. Reading or writing a name the object does not have is a
    // ReferenceError, and so is writing one that can only be read.
    RUNTIME_PROPERTY_TABLE(DisplayObject, void, RUNTIME_PROPERTY(name, setName), RUNTIME_PROPERTY(visible, setVisible),
                           RUNTIME_PROPERTY(x, setX), RUNTIME_PROPERTY(y, setY), RUNTIME_PROPERTY(scaleX, setScaleX),
                           RUNTIME_PROPERTY(scaleY, setScaleY), RUNTIME_PROPERTY(rotation, setRotation),
                           RUNTIME_PROPERTY(alpha, setAlpha), RUNTIME_PROPERTY(width, setWidth),
                           RUNTIME_PROPERTY(height, setHeight))
    // The table of the object's class; RUNTIME_DISPLAY_PROPERTIES overrides it.
    virtual const PropertyTable& properties() const { return declaredProperties(); }
    bool hasProperty(std::string_view name) const { return properties().find(name) != nullptr; }
    Value property(std::string_view name) const;
    void setProperty(std::string_view name, const Value& value);

    // The real-number properties, by name; an ArgumentError for any other name.
    double tweenProperty(std::string_view name) const override;
    void setTweenProperty(std::string_view name, double value) override;

    // Adds the capture phase (root down to the parent) and, for bubbling events, the bubble phase (parent up).
    bool dispatchEvent(Event& event) override;

    std::string className() const override { return "DisplayObject"; }

    // What the renderer and hit tests see of the object's own drawing, in local coordinates.
    virtual Rectangle contentBounds() const { return {}; }
    // Where the drawing puts pixels, when that is less than its bounds (a text in a larger box).
    virtual Rectangle paintedBounds() const { return contentBounds(); }
    virtual bool contentContains(Point) const { return false; }
    virtual void paintContent(Canvas&) const {}
    // The content covers its bounds with fully opaque pixels.
    virtual bool contentOpaque() const { return false; }
    // The content is a picture that can be painted at whole pixels as it is, with no cached raster.
    virtual bool contentIsRaster() const { return false; }
    // The content is too slow to draw on every frame (vector art): it is always painted from a cached raster,
    // and while its transform changes, from the last one made, transformed (unless that would blow it up).
    virtual bool contentSlowToPaint() const { return false; }
    // The content is drawn wrongly, or brings the program down, under a turned, skewed or mirrored transform
    // (vector art with off-screen layers): it is rasterised at its transform's axis scales only, and the
    // raster is turned into place.
    virtual bool contentRasterizedUpright() const { return false; }
    // Unique across all objects: it changes whenever the drawing does.
    std::uint64_t contentVersion() const { return contentVersion_; }
    // Names the drawing for the raster cache. Objects that show one shared drawing (instances of a picture's
    // frame) name the same owner, version and part, and so share its rasters.
    struct ContentKey {
        const void* owner;
        std::uint64_t version;
        std::uint64_t part;
    };
    virtual ContentKey contentKey() const { return {this, contentVersion_, 0}; }

    // The children, for containers; null for leaves.
    virtual const ChildList* childList() const { return nullptr; }

    // Whether some object uses this one as its hit area: then it is never a pointer target itself.
    bool servesAsHitArea() const { return hitAreaOwners_ > 0; }

    bool needsRedraw() const { return needsRedraw_; }
    // The renderer clears the mark of every object it has drawn.
    void clearNeedsRedraw() { needsRedraw_ = false; }

    // One frame tick for every display object: playing timelines move on, then "enterFrame" reaches every
    // object that listens for it, shown or not.
    static void broadcastFrame();

protected:
    // The drawing changed: a new content version and a redraw.
    void contentChanged();
    void markNeedsRedraw();
    // Whether the object has work to do on frame ticks (a playing timeline).
    virtual bool takesFrameTicks() const { return false; }
    virtual void advanceFrame() {}

private:
    friend class BitmapData;
    friend class DisplayObjectContainer;
    friend class Graphics;
    friend class InteractiveObject;
    friend class Stage;

    // The entry of a real-number property that can be written; an ArgumentError for any other name.
    const PropertyTable::Entry& tweenEntry(std::string_view name) const;
    std::string notFound(std::string_view name) const;
    void setLocalChanged();
    void setShownExtent(double extent, bool horizontal);
    void invalidateConcatenated() const;
    void attach(DisplayObjectContainer* parent);
    void setStageInSubtree(Stage* stage);
    // This object and everything below it, parents before children.
    void collectSubtree(std::vector<std::shared_ptr<DisplayObject>>& into);
    Rectangle boundsIn(const Matrix& toTarget) const;

    std::string name_;
    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::uint64_t contentVersion_;
    bool needsRedraw_ = true;
    std::size_t registryIndex_;
    int hitAreaOwners_ = 0;

    mutable Matrix localMatrix_;
    mutable Matrix concatenatedMatrix_;
    mutable bool localDirty_ = false;
    mutable bool concatenatedDirty_ = true;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace runtime
