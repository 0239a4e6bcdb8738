// A sparse grid of managed objects keyed by integer coordinates, announcing "change" per cell set.
//
// Not serialisable: a saved tree refuses it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tavik/ManagedObject.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Point.h"

namespace Tavik {

class ManagedMap : public runtime::EventDispatcher {
public:
    // Stores the object under "<x>x<y>" (none keeps the key), sends "change", and only then updates the
    // sorted coordinate lists, which hold one x and one y per occupied cell.
    void setObjectAt(std::int32_t x, std::int32_t y, ManagedObjectPtr object);
    // The point's coordinates cut towards zero.
    void setObjectAtPoint(const runtime::Point& point, ManagedObjectPtr object);
    void removeObjectAt(std::int32_t x, std::int32_t y) { setObjectAt(x, y, nullptr); }
    void removeObjectAtPoint(const runtime::Point& point) { setObjectAtPoint(point, nullptr); }
    // None for a missing key or an emptied cell.
    ManagedObjectPtr getObjectAt(std::int32_t x, std::int32_t y) const;
    ManagedObjectPtr getObjectAtPoint(const runtime::Point& position) const;

    // 0 when the grid is empty.
    std::int32_t minimumX() const { return xValues_.empty() ? 0 : xValues_.front(); }
    std::int32_t maximumX() const { return xValues_.empty() ? 0 : xValues_.back(); }
    std::int32_t minimumY() const { return yValues_.empty() ? 0 : yValues_.front(); }
    std::int32_t maximumY() const { return yValues_.empty() ? 0 : yValues_.back(); }
    std::int32_t width() const { return maximumX() - minimumX(); }
    // Spelled so by the framework's interface.
    std::int32_t heigth() const { return maximumY() - minimumY(); }

    // Kept for the interface; nothing reads it.
    void childType(std::string childType) { childType_ = std::move(childType); }

    std::string className() const override { return "ManagedMap"; }

private:
    static std::string keyOf(std::int32_t x, std::int32_t y);
    static std::int32_t cut(double coordinate);

    std::unordered_map<std::string, ManagedObjectPtr> data_;
    std::string childType_ = "Tavik.ManagedObject";
    std::vector<std::int32_t> xValues_;
    std::vector<std::int32_t> yValues_;
};

using ManagedMapPtr = std::shared_ptr<ManagedMap>;

}  // namespace Tavik
