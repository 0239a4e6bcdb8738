// A box of laid-out text, a pointer target of its own.
//
// The text sits inside a 2-pixel gutter and the format's side margins. With autoSize, a field that does not
// wrap grows and shrinks around its text (keeping its left edge, centre or right edge), and every auto-sized
// field takes the height of its text.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/InteractiveObject.h"
#include "runtime/display/TextFormat.h"

namespace runtime {

class TextLayout;

enum class TextFieldAutoSize { None, Left, Center, Right };

class TextField : public InteractiveObject {
public:
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    const std::string& text() const { return text_; }
    // New text takes the default format.
    void setText(std::string text);

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the set fields of format to the text there is now.
    void setTextFormat(const TextFormat& format);
    // The format of the text, every field set.
    TextFormat getTextFormat() const;

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);
    bool multiline() const { return multiline_; }
    void setMultiline(bool multiline) { multiline_ = multiline; }
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize autoSize);
    bool selectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }

    // Setting the width or height resizes the box; it does not scale the text.
    void setWidth(double width) override;
    void setHeight(double height) override;

    // The extent of the laid-out text itself.
    double textWidth() const;
    double textHeight() const;

    Rectangle contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    Rectangle paintedBounds() const override;
    bool contentContains(Point local) const override { return contentBounds().contains(local); }
    // The text is cut off at the box.
    void paintContent(Canvas& canvas) const override;
    std::string className() const override { return "TextField"; }

private:
    const TextLayout& layout() const;
    double innerWidth() const;
    // Where the layout's own origin goes in the box, its lines aligned.
    Point layoutOrigin() const;
    void relayout();

    std::string text_;
    TextFormat defaultFormat_;
    TextFormat format_;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = true;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    mutable std::unique_ptr<TextLayout> layout_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace runtime
