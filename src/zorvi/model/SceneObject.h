// A shown child of a scene movie: its picture's placement, visibility, touchability and frame.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/SceneObjectAttributes.h"

namespace runtime {
class MovieClip;
}

namespace zorvi::model {

class SceneObject : public SceneObjectAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.SceneObject";

    // The clip that shows the picture, with its numbered frames; its scene's view owns it.
    std::shared_ptr<runtime::MovieClip> view() const { return view_.lock(); }
    void view(const std::shared_ptr<runtime::MovieClip>& view) { view_ = view; }

private:
    std::weak_ptr<runtime::MovieClip> view_;
};

using SceneObjectPtr = std::shared_ptr<SceneObject>;

}  // namespace zorvi::model
