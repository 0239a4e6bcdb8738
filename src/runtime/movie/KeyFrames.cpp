/*
 * Reads key frame text into a list of keys and works out an instance's placement on a frame from
 * it. Parsing refuses frames that do not rise, and the look-up relies on that order to find the
 * keys around a frame in one pass. Properties are handled apart from one another, so a key that
 * names only x does not disturb a rotation running across it.
 */
#include "runtime/movie/KeyFrames.h"

#include <cctype>
#include <charconv>

#include "runtime/core/Errors.h"
#include "runtime/movie/SvgValues.h"

namespace runtime {

KeyFrames KeyFrames::parse(std::string_view text) {
    KeyFrames keyFrames;
    while (!SvgValues::trimmed(text).empty()) {
        // Without a semicolon find gives npos, which is cut down to the text's length, so the last
        // entry needs no semicolon. The next cut is limited in the same way, because remove_prefix
        // must not go past the end.
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view entry = SvgValues::trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (entry.empty()) continue;
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) throw FormatError("a key frame is written \"F: property=value\"");
        const std::string_view frameText = SvgValues::trimmed(entry.substr(0, colon));
        Key key{0, {}};
        auto [frameEnd, frameError] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), key.frame);
        // from_chars stops at the first character it cannot use, so "5a" reads as 5 and only the
        // end check refuses it.
        if (frameError != std::errc() || frameEnd != frameText.data() + frameText.size() || key.frame < 1) {
            throw FormatError("bad key frame number \"" + std::string(frameText) + "\"");
        }
        // An equal frame is refused too, so a frame has at most one key.
        if (!keyFrames.keys_.empty() && key.frame <= keyFrames.keys_.back().frame) {
            throw FormatError("key frame " + std::to_string(key.frame) + " does not come after frame " +
                              std::to_string(keyFrames.keys_.back().frame));
        }
        std::string_view assignments = entry.substr(colon + 1);
        for (;;) {
            assignments = SvgValues::trimmed(assignments);
            if (assignments.empty()) break;
            // Assignments are split at whitespace, so "x = 1" yields a lone "x" without a value
            // and is refused.
            std::size_t split = 0;
            while (split < assignments.size() && !std::isspace(static_cast<unsigned char>(assignments[split]))) ++split;
            const std::string_view assignment = assignments.substr(0, split);
            assignments.remove_prefix(split);
            const std::size_t equals = assignment.find('=');
            const std::string_view name = assignment.substr(0, std::min(equals, assignment.size()));
            const auto value = equals == std::string_view::npos ? std::nullopt : SvgValues::wholeNumber(assignment.substr(equals + 1));
            if (!value) throw FormatError("bad key \"" + std::string(assignment) + "\"");
            // Within one key the later assignment wins: "scale=2 scaleY=1" gives 2 across and 1
            // down.
            if (name == "x") key.values[X] = value;
            else if (name == "y") key.values[Y] = value;
            else if (name == "scaleX") key.values[SCALE_X] = value;
            else if (name == "scaleY") key.values[SCALE_Y] = value;
            else if (name == "scale") key.values[SCALE_X] = key.values[SCALE_Y] = value;
            else if (name == "rotation") key.values[ROTATION] = value;
            else if (name == "alpha") key.values[ALPHA] = value;
            else throw FormatError("unknown key property \"" + std::string(name) + "\"");
        }
        keyFrames.keys_.push_back(key);
    }
    return keyFrames;
}

KeyFrames::Placement KeyFrames::at(int frame, const Placement& base) const {
    Placement placement = base;
    if (auto value = valueAt(X, frame)) placement.x = *value;
    if (auto value = valueAt(Y, frame)) placement.y = *value;
    if (auto value = valueAt(SCALE_X, frame)) placement.scaleX = *value;
    if (auto value = valueAt(SCALE_Y, frame)) placement.scaleY = *value;
    if (auto value = valueAt(ROTATION, frame)) placement.rotation = *value;
    if (auto value = valueAt(ALPHA, frame)) placement.alpha = *value;
    return placement;
}

std::optional<double> KeyFrames::valueAt(Property property, int frame) const {
    const Key* before = nullptr;
    for (const Key& key : keys_) {
        if (!key.values[property]) continue;
        if (key.frame >= frame) {
            // This is the first key at or after the frame that names the property. With none
            // before it, its value holds backwards; on its own frame it is returned without
            // arithmetic.
            if (before == nullptr || key.frame == frame) return key.values[property];
            // With x=0 on frame 1 and x=100 on frame 21, frame 6 has progress 5/20 and gives 25.
            const double progress = double(frame - before->frame) / double(key.frame - before->frame);
            return *before->values[property] + (*key.values[property] - *before->values[property]) * progress;
        }
        before = &key;
    }
    // Past the last key its value holds. A property that no key names gives nothing, and at()
    // keeps the base value.
    return before != nullptr ? before->values[property] : std::nullopt;
}

}  // namespace runtime
