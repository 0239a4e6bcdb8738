// What a scene's objects and hot spots share on top of their saved attributes: the centre, and the clip
// that shows the child. Attributes is the child's generated attribute base (with x, y, width, height).
#pragma once

#include <memory>

namespace runtime {
class MovieClip;
}

namespace zorvi::model {

template <class Attributes>
class SceneChild : public Attributes {
public:
    // The middle of the child; setting it moves x (y) so that the middle lands there.
    double centerX() const { return this->x() + this->width() / 2; }
    void centerX(double centre) { this->x(centre - this->width() / 2); }
    double centerY() const { return this->y() + this->height() / 2; }
    void centerY(double centre) { this->y(centre - this->height() / 2); }

    // The clip that shows the child; its scene's view owns it.
    std::shared_ptr<runtime::MovieClip> view() const { return view_.lock(); }
    void view(const std::shared_ptr<runtime::MovieClip>& view) { view_ = view; }

private:
    std::weak_ptr<runtime::MovieClip> view_;
};

}  // namespace zorvi::model
