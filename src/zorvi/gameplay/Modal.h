// One open modal question: its message's line key, its buttons' line keys in display order, and its box.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::view::base {
class ModalView;
}

namespace zorvi::gameplay {

class Modal {
public:
    const std::vector<std::string>& buttons() const { return buttons_; }
    void buttons(std::vector<std::string> buttons) { buttons_ = std::move(buttons); }
    const std::optional<std::string>& line() const { return line_; }
    void line(std::optional<std::string> line) { line_ = std::move(line); }
    const std::shared_ptr<view::base::ModalView>& view() const { return view_; }
    void view(std::shared_ptr<view::base::ModalView> view) { view_ = std::move(view); }

private:
    std::vector<std::string> buttons_;
    std::optional<std::string> line_;
    std::shared_ptr<view::base::ModalView> view_;
};

using ModalPtr = std::shared_ptr<Modal>;

}  // namespace zorvi::gameplay
