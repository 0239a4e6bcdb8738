/*
 * Keeps the objects in a hash map under text keys, beside two sorted coordinate lists whose ends
 * give the extents of the grid. Setting and removing both run through setObjectAt, the one place
 * that changes the map and the lists.
 */
#include "Tavik/ManagedMap.h"

#include <algorithm>

#include "Tavik/ManagedMapEvent.h"

namespace Tavik {

namespace {

// Takes out one occurrence only, as other cells may share the coordinate.
void eraseFirst(std::vector<std::int32_t>& values, std::int32_t value) {
    auto found = std::find(values.begin(), values.end(), value);
    if (found != values.end()) values.erase(found);
}

void insertSorted(std::vector<std::int32_t>& values, std::int32_t value) {
    values.insert(std::upper_bound(values.begin(), values.end(), value), value);
}

}  // namespace

void ManagedMap::setObjectAt(std::int32_t x, std::int32_t y, ManagedObjectPtr object) {
    ManagedObjectPtr& cell = data_[keyOf(x, y)];
    ManagedObjectPtr previous = std::exchange(cell, object);

    ManagedMapEvent event(ManagedMapEvent::CHANGE);
    event.owner = this;
    event.oldObject = previous;
    event.newObject = object;
    event.x = x;
    event.y = y;
    dispatchEvent(event);

    // Listeners have already run, seeing the new cell but the old extents. Replacing one object
    // with another takes each coordinate out and puts it back, so the lists end up unchanged.
    if (previous) {
        eraseFirst(xValues_, x);
        eraseFirst(yValues_, y);
    }
    if (object) {
        insertSorted(xValues_, x);
        insertSorted(yValues_, y);
    }
}

void ManagedMap::setObjectAtPoint(const runtime::Point& point, ManagedObjectPtr object) {
    setObjectAt(cut(point.x), cut(point.y), std::move(object));
}

ManagedObjectPtr ManagedMap::getObjectAt(std::int32_t x, std::int32_t y) const {
    auto found = data_.find(keyOf(x, y));
    return found == data_.end() ? nullptr : found->second;
}

ManagedObjectPtr ManagedMap::getObjectAtPoint(const runtime::Point& position) const {
    return getObjectAt(cut(position.x), cut(position.y));
}

// The separator keeps 1, 23 ("1x23") apart from 12, 3 ("12x3").
std::string ManagedMap::keyOf(std::int32_t x, std::int32_t y) { return std::to_string(x) + "x" + std::to_string(y); }

std::int32_t ManagedMap::cut(double coordinate) { return runtime::Value(coordinate).toInt32(); }

}  // namespace Tavik
