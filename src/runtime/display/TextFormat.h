// The look of a text: font, size in pixels, colour, weight, slant, alignment and side margins.
//
// Unset fields take the value of the format beneath them (a field's default format, then the display's).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runtime {

enum class TextFormatAlign { Left, Center, Right };

struct TextFormat {
    static inline const std::string DEFAULT_FONT = "Liberation Sans";

    std::optional<std::string> font = std::nullopt;
    std::optional<double> size = std::nullopt;
    std::optional<std::uint32_t> color = std::nullopt;  // 0xRRGGBB
    std::optional<bool> bold = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    std::optional<TextFormatAlign> align = std::nullopt;
    std::optional<double> leftMargin = std::nullopt;
    std::optional<double> rightMargin = std::nullopt;

    // The display's own format: every field set.
    static TextFormat defaults();
    // This format with the fields that over sets replaced.
    TextFormat mergedWith(const TextFormat& over) const;
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace runtime
