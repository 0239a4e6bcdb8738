// The contact sheet of every symbol of a movie: a grid of cells, each with an instance on its first frame,
// scaled down to fit when it is larger, its bounds outlined and its name (and number of frames) under it.
#pragma once

#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/movie/Movie.h"

namespace contactsheet {

class SymbolSheet {
public:
    static constexpr int COLUMNS = 5;
    static constexpr double CELL_WIDTH = 260;
    static constexpr double CELL_HEIGHT = 230;

    explicit SymbolSheet(const runtime::Movie& movie);

    const std::shared_ptr<runtime::Sprite>& sheet() const { return sheet_; }
    int width() const;
    int height() const;

private:
    std::shared_ptr<runtime::Sprite> sheet_;
    int count_ = 0;
};

}  // namespace contactsheet
