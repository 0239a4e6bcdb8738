/*
 * Lays out the whole grid in the constructor, in one pass over the movie's symbol names, filling
 * each row from left to right before starting the next. Each instance sits in a holder that
 * carries the scale and the offset, so the clip keeps its own coordinates. The running count gives
 * a cell's place during the pass and the sheet's size afterwards.
 */
#include "SymbolSheet.h"

#include <algorithm>
#include <cmath>

#include "Label.h"
#include "runtime/display/Shape.h"

namespace contactsheet {

namespace {

constexpr double PADDING = 10;
constexpr double LABEL_ROOM = 30;

}  // namespace

SymbolSheet::SymbolSheet(const runtime::Movie& movie) : sheet_(std::make_shared<runtime::Sprite>()) {
    for (const std::string& name : movie.symbolNames()) {
        // Uses the count before it goes up: the seventh symbol sees 6, so column 6 % 5 = 1 and row
        // 6 / 5 = 1, at x 260 and y 230.
        const double cellX = (count_ % COLUMNS) * CELL_WIDTH, cellY = (count_ / COLUMNS) * CELL_HEIGHT;
        ++count_;
        auto cell = sheet_->addChild(std::make_shared<runtime::Sprite>());
        cell->setX(cellX);
        cell->setY(cellY);
        cell->graphics().beginFill(count_ % 2 == 0 ? 0xE4E7EB : 0xD5D9DF);
        cell->graphics().drawRect(0, 0, CELL_WIDTH, CELL_HEIGHT);
        cell->graphics().endFill();

        auto clip = movie.instantiate(name);
        clip->stop();
        const runtime::Rectangle bounds = clip->getBounds(clip.get());
        const double roomWidth = CELL_WIDTH - 2 * PADDING, roomHeight = CELL_HEIGHT - 2 * PADDING - LABEL_ROOM;
        double scale = 1;
        // The room is 240 by 180, so bounds of 480 by 180 give 0.5. Empty bounds keep scale 1,
        // which avoids dividing by zero.
        if (!bounds.isEmpty()) scale = std::min({1.0, roomWidth / bounds.width, roomHeight / bounds.height});
        auto holder = cell->addChild(std::make_shared<runtime::Sprite>());
        holder->addChild(clip);
        holder->setScaleX(scale);
        holder->setScaleY(scale);
        // Centred in the room above the label.
        holder->setX(PADDING + (roomWidth - bounds.width * scale) / 2 - bounds.x * scale);
        // Bounds need not start at the clip's origin: a y of -50 at scale 0.5 moves the holder
        // down by 25.
        holder->setY(PADDING + (roomHeight - bounds.height * scale) / 2 - bounds.y * scale);

        auto outline = holder->addChild(std::make_shared<runtime::Shape>());
        // The holder's scale shrinks the line too, so dividing by it keeps the outline one unit
        // thick in the cell.
        outline->graphics().lineStyle(1 / scale, 0x3B7DD8, 0.8);
        outline->graphics().drawRect(bounds.x, bounds.y, bounds.width, bounds.height);

        std::string text = name;
        if (clip->totalFrames() > 1) text += " (" + std::to_string(clip->totalFrames()) + " frames)";
        if (scale < 1) text += " at " + std::to_string(static_cast<int>(std::round(scale * 100))) + "%";
        auto label = cell->addChild(makeLabel(text, 0x2D3440, 12));
        label->setX(PADDING);
        label->setY(CELL_HEIGHT - PADDING - label->height());
    }
}

int SymbolSheet::width() const { return static_cast<int>(CELL_WIDTH) * std::min(std::max(count_, 1), COLUMNS); }

// Rounds up to whole rows: 7 symbols give (7 + 4) / 5 = 2. A movie without symbols still gets one
// cell.
int SymbolSheet::height() const { return static_cast<int>(CELL_HEIGHT) * std::max(1, (count_ + COLUMNS - 1) / COLUMNS); }

}  // namespace contactsheet
