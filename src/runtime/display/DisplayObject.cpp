/*
 * Holds the placement, redraw state, hit testing, named properties and event delivery of a node in
 * the display tree. Setters only mark matrices dirty; they are rebuilt when next read, and a
 * change of placement dirties the whole subtree below. Redraw flags travel the other way, up to
 * the ancestors. Objects also enter a global registry on construction, which broadcastFrame() uses
 * to find those that need a frame tick.
 */
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Errors.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace runtime {

namespace {

std::uint64_t nextInstanceNumber = 1;
// Shared by all objects, so two objects do not carry the same content version.
std::uint64_t nextContentVersion = 1;

// Every live display object, in order of creation; destroyed ones leave a hole until the next frame tick.
struct Registry {
    std::vector<DisplayObject*> objects;
    // Counts the null entries, so that a frame tick without any can skip compacting.
    std::size_t holes = 0;
};

Registry& registry() {
    // Built on first use, so objects created during static initialization can register too.
    static Registry instance;
    return instance;
}

// Brings an angle into -180 to 180, both ends included: 270 becomes -90, -270 becomes 90, and 540
// becomes 180. NaN and infinity become 0.
double normalizedRotation(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double turned = std::fmod(degrees, 360.0);
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    return turned;
}

}  // namespace

DisplayObject::DisplayObject()
    : name_("instance" + std::to_string(nextInstanceNumber++)),
      contentVersion_(nextContentVersion++),
      registryIndex_(registry().objects.size()) {
    // registryIndex_ took the size before this push, so it names the slot filled here.
    registry().objects.push_back(this);
}

DisplayObject::~DisplayObject() {
    auto& objects = registry();
    // The slot is emptied, not erased, because erasing would shift the other objects away from
    // their stored indices.
    objects.objects[registryIndex_] = nullptr;
    ++objects.holes;
}

void DisplayObject::setX(double x) {
    // An unchanged value returns early, sparing the subtree's matrices and the ancestors' redraw
    // flags.
    if (x == x_) return;
    x_ = x;
    setLocalChanged();
}

void DisplayObject::setY(double y) {
    if (y == y_) return;
    y_ = y;
    setLocalChanged();
}

void DisplayObject::setScaleX(double scaleX) {
    if (scaleX == scaleX_) return;
    scaleX_ = scaleX;
    setLocalChanged();
}

void DisplayObject::setScaleY(double scaleY) {
    if (scaleY == scaleY_) return;
    scaleY_ = scaleY;
    setLocalChanged();
}

void DisplayObject::setRotation(double degrees) {
    double rotation = normalizedRotation(degrees);
    // Compared after normalizing, so setting 450 on an object turned by 90 changes nothing.
    if (rotation == rotation_) return;
    rotation_ = rotation;
    setLocalChanged();
}

void DisplayObject::setAlpha(double alpha) {
    // NaN is caught first because clamp would let it through.
    alpha = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    markNeedsRedraw();
}

void DisplayObject::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    markNeedsRedraw();
}

void DisplayObject::setBlendMode(BlendMode mode) {
    if (mode == blendMode_) return;
    blendMode_ = mode;
    markNeedsRedraw();
}

// Measured in the parent's space, with the object's own scale and rotation applied and its
// children included.
double DisplayObject::width() const { return boundsIn(transformMatrix()).width; }

double DisplayObject::height() const { return boundsIn(transformMatrix()).height; }

// Content w x h shows sx |cos| w + sy |sin| h wide and sx |sin| w + sy |cos| h high in its parent. A new size
// is reached by the scale of the local axis that lies mostly along it: turned a quarter, width sets scaleY.
void DisplayObject::setWidth(double width) { setShownExtent(width, true); }

void DisplayObject::setHeight(double height) { setShownExtent(height, false); }

// Solves the extent formula for one scale, leaving the other as it is. Content 100 x 50 turned by
// 90 with both scales 1: for width 200, perScaleX is about 0 and perScaleY is 50, so scaleY
// becomes 200 / 50 = 4.
void DisplayObject::setShownExtent(double extent, bool horizontal) {
    Rectangle own = boundsIn(Matrix{});
    double radians = rotation_ * std::numbers::pi / 180;
    double cos = std::abs(std::cos(radians));
    double sin = std::abs(std::sin(radians));
    // What one unit of each scale adds to the extent.
    double perScaleX = (horizontal ? cos : sin) * own.width;
    double perScaleY = (horizontal ? sin : cos) * own.height;
    // True for a width when the x axis lies mostly across, and for a height when it lies mostly
    // upright; in both cases scaleX is the one to change.
    if (horizontal == (cos >= sin)) {
        // An object without extent along this axis keeps its scale, as no scale could reach the
        // size.
        if (perScaleX > 1e-9) setScaleX((extent - std::abs(scaleY_) * perScaleY) / perScaleX);
    } else {
        if (perScaleY > 1e-9) setScaleY((extent - std::abs(scaleX_) * perScaleX) / perScaleY);
    }
}

const Matrix& DisplayObject::transformMatrix() const {
    if (localDirty_) {
        localMatrix_ = Matrix::fromComponents(scaleX_, scaleY_, rotation_, x_, y_);
        localDirty_ = false;
    }
    return localMatrix_;
}

const Matrix& DisplayObject::concatenatedMatrix() const {
    if (concatenatedDirty_) {
        // The object's own matrix applies first, then the parent's. Reading the parent's also
        // cleans it, so a clean object has only clean ancestors; invalidateConcatenated() depends
        // on this when it stops at a dirty object.
        concatenatedMatrix_ = parent_ != nullptr ? transformMatrix().concat(parent_->concatenatedMatrix()) : transformMatrix();
        concatenatedDirty_ = false;
    }
    return concatenatedMatrix_;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().transform(local); }

Point DisplayObject::globalToLocal(Point global) const {
    auto inverse = concatenatedMatrix().inverted();
    // A matrix without an inverse, as with a scale of 0, gives the point (0, 0).
    return inverse ? inverse->transform(global) : Point{0, 0};
}

// Goes through global space: own space to global, then back by the inverse of the target's matrix.
// A null target or the object itself gives bounds in its own space, and a target that cannot be
// inverted gives an empty rectangle.
Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (targetSpace == nullptr || targetSpace == this) return boundsIn(Matrix{});
    auto toTarget = targetSpace->concatenatedMatrix().inverted();
    if (!toTarget) return {};
    return boundsIn(concatenatedMatrix().concat(*toTarget));
}

Rectangle DisplayObject::boundsIn(const Matrix& toTarget) const {
    Rectangle bounds;
    Rectangle content = contentBounds();
    if (!content.isEmpty()) bounds = toTarget.transform(content);
    if (const ChildList* children = childList()) {
        // Each child's content is transformed straight to the target, not boxed once per level,
        // which would widen the bounds of turned children. Hidden children count here, unlike in
        // shapeContains().
        for (const auto& child : *children) bounds = bounds.united(child->boundsIn(child->transformMatrix().concat(toTarget)));
    }
    return bounds;
}

// Without shapeFlag the bounding box decides, so gaps between children count as hits; with it the
// point must lie in some object's content.
bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    Point global{stageX, stageY};
    if (!shapeFlag) {
        const DisplayObject* root = this;
        while (root->parent_ != nullptr) root = root->parent_;
        return getBounds(root).contains(global);
    }
    return shapeContains(globalToLocal(global));
}

bool DisplayObject::shapeContains(Point local) const {
    if (contentContains(local)) return true;
    if (const ChildList* children = childList()) {
        for (const auto& child : *children) {
            if (!child->visible_) continue;
            auto inverse = child->transformMatrix().inverted();
            // The point is carried down into each child's space; a child whose matrix has no
            // inverse cannot be hit.
            if (inverse && child->shapeContains(inverse->transform(local))) return true;
        }
    }
    return false;
}

std::string DisplayObject::notFound(std::string_view name) const {
    return "Property " + std::string(name) + " not found on " + className() + ".";
}

const PropertyTable::Entry& DisplayObject::tweenEntry(std::string_view name) const {
    const PropertyTable::Entry* entry = properties().find(name);
    // Reading for a tween also demands a setter, so a read-only or non-numeric property fails on
    // the first read, before any write.
    if (entry == nullptr || !entry->isNumber || entry->set == nullptr) throw ArgumentError(notFound(name));
    return *entry;
}

double DisplayObject::tweenProperty(std::string_view name) const { return tweenEntry(name).get(*this).number(); }

void DisplayObject::setTweenProperty(std::string_view name, double value) { tweenEntry(name).set(*this, Value(value)); }

Value DisplayObject::property(std::string_view name) const {
    const PropertyTable::Entry* entry = properties().find(name);
    // An unknown name is a ReferenceError here, whereas the tween methods throw an ArgumentError.
    if (entry == nullptr) throw ReferenceError(notFound(name));
    return entry->get(*this);
}

void DisplayObject::setProperty(std::string_view name, const Value& value) {
    const PropertyTable::Entry* entry = properties().find(name);
    if (entry == nullptr) throw ReferenceError(notFound(name));
    if (entry->set == nullptr) throw ReferenceError("Property " + std::string(name) + " of " + className() + " can only be read.");
    entry->set(*this, value);
}

bool DisplayObject::dispatchEvent(Event& event) {
    // The path is fixed before any listener runs, and kept alive while they may change the tree.
    std::vector<std::shared_ptr<DisplayObject>> ancestors;
    // Collected from the nearest container outwards, so capturing walks the list backwards from
    // the root and bubbling walks it forwards.
    for (DisplayObjectContainer* container = parent_; container != nullptr; container = container->parent_) {
        auto held = container->weak_from_this().lock();
        // A container not owned by a shared pointer cannot be held, and is left out of the path.
        if (held) ancestors.push_back(std::static_pointer_cast<DisplayObject>(held));
    }
    // Keeps the target alive in case a listener drops the last other reference to it.
    auto self = weak_from_this().lock();

    beginDelivery(event, this);
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.isPropagationStopped(); ++it) {
        setDeliveryState(event, it->get(), EventPhase::Capturing);
        (*it)->notifyListeners(event, true);
    }
    if (!event.isPropagationStopped()) {
        setDeliveryState(event, this, EventPhase::AtTarget);
        notifyListeners(event, false);
    }
    if (event.bubbles()) {
        for (auto it = ancestors.begin(); it != ancestors.end() && !event.isPropagationStopped(); ++it) {
            setDeliveryState(event, it->get(), EventPhase::Bubbling);
            (*it)->notifyListeners(event, false);
        }
    }
    // The event belongs to the caller and may outlive the objects on the path, so it is left
    // pointing at none of them.
    setDeliveryState(event, nullptr, EventPhase::None);
    return !event.isDefaultPrevented();
}

// Advances all ticking timelines first and only then sends the enter-frame events, so listeners
// see every one of those timelines on its new frame. Both groups go in order of creation.
void DisplayObject::broadcastFrame() {
    auto& objects = registry();
    if (objects.holes > 0) {
        std::erase(objects.objects, nullptr);
        // Erasing moved the entries, and the destructor writes through registryIndex_, so each
        // index must be renewed before any object can be destroyed.
        for (std::size_t index = 0; index < objects.objects.size(); ++index) objects.objects[index]->registryIndex_ = index;
        objects.holes = 0;
    }
    // Work runs from these lists, not the registry, which may grow or gain holes meanwhile.
    // Objects created or first listened to during the tick wait for the next one, and those listed
    // stay alive until the end.
    std::vector<std::shared_ptr<DisplayObject>> timelines;
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    for (DisplayObject* object : objects.objects) {
        bool ticks = object->takesFrameTicks();
        bool listens = object->hasEventListener(ENTER_FRAME);
        if (!ticks && !listens) continue;
        auto held = object->weak_from_this().lock();
        if (!held) continue;
        auto shown = std::static_pointer_cast<DisplayObject>(held);
        if (ticks) timelines.push_back(shown);
        if (listens) listeners.push_back(shown);
    }
    for (const auto& object : timelines) object->advanceFrame();
    for (const auto& object : listeners) {
        Event event(ENTER_FRAME);
        object->dispatchEvent(event);
    }
}

void DisplayObject::contentChanged() {
    // Only content takes a new version; changes of placement, alpha, visibility or blend mode just
    // ask for a redraw.
    contentVersion_ = nextContentVersion++;
    markNeedsRedraw();
}

void DisplayObject::markNeedsRedraw() {
    needsRedraw_ = true;
    // Stops at the first flagged container, which relies on everything above a flagged container
    // being flagged too; code that clears flags has to preserve that. The object's own flag does
    // not stop the walk, since it may be set already when the object joins an unflagged parent.
    for (DisplayObject* container = parent_; container != nullptr && !container->needsRedraw_; container = container->parent_) {
        container->needsRedraw_ = true;
    }
}

void DisplayObject::setLocalChanged() {
    localDirty_ = true;
    // Descendants keep their local matrices; only their concatenated ones depend on this object.
    invalidateConcatenated();
    markNeedsRedraw();
}

// A dirty object's whole subtree is dirty already, so the walk stops there.
void DisplayObject::invalidateConcatenated() const {
    if (concatenatedDirty_) return;
    concatenatedDirty_ = true;
    if (const ChildList* children = childList()) {
        for (const auto& child : *children) child->invalidateConcatenated();
    }
}

void DisplayObject::attach(DisplayObjectContainer* parent) {
    parent_ = parent;
    // Force the walk: the subtree may be clean relative to its old root.
    concatenatedDirty_ = false;
    invalidateConcatenated();
    // Follows the change of parent_, so that the flags climb the new chain.
    markNeedsRedraw();
}

// Sets the pointer throughout the subtree without sending any event.
void DisplayObject::setStageInSubtree(Stage* stage) {
    stage_ = stage;
    if (const ChildList* children = childList()) {
        for (const auto& child : *children) child->setStageInSubtree(stage);
    }
}

// Appends parents before their children, as shared pointers, so the caller can go through the list
// while the tree changes. An object not owned by a shared pointer is left out, but its children
// are still visited.
void DisplayObject::collectSubtree(std::vector<std::shared_ptr<DisplayObject>>& into) {
    auto held = weak_from_this().lock();
    if (held) into.push_back(std::static_pointer_cast<DisplayObject>(held));
    if (const ChildList* children = childList()) {
        for (const auto& child : *children) child->collectSubtree(into);
    }
}

}  // namespace runtime
