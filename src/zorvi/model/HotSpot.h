// An invisible touch area of a scene: a rectangle of its unrotated size, turned about its top-left corner.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/HotSpotAttributes.h"

namespace runtime {
class MovieClip;
}

namespace zorvi::model {

class HotSpot : public HotSpotAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.HotSpot";

    // The middle of the area; setting it moves x (y) so that the middle lands there.
    double centerX() const { return x() + width() / 2; }
    void centerX(double centre) { x(centre - width() / 2); }
    double centerY() const { return y() + height() / 2; }
    void centerY(double centre) { y(centre - height() / 2); }

    // The clip holding the invisible rectangle that takes the touches; its scene's view owns it.
    std::shared_ptr<runtime::MovieClip> view() const { return view_.lock(); }
    void view(const std::shared_ptr<runtime::MovieClip>& view) { view_ = view; }

private:
    std::weak_ptr<runtime::MovieClip> view_;
};

using HotSpotPtr = std::shared_ptr<HotSpot>;

}  // namespace zorvi::model
