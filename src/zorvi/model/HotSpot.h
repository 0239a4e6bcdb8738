// An invisible touch area of a scene: a rectangle of its unrotated size, turned about its top-left corner.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/HotSpotAttributes.h"
#include "zorvi/model/SceneChild.h"

namespace zorvi::model {

class HotSpot : public SceneChild<HotSpotAttributes> {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.HotSpot";
};

using HotSpotPtr = std::shared_ptr<HotSpot>;

}  // namespace zorvi::model
