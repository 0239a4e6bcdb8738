/*
 * Measures how much room SVG drawing takes, without drawing it, as a list of boxes in the art's
 * coordinates. Elements are walked recursively, each passing its transform and inherited style
 * down; shapes, images and pieces of text add boxes, and clip paths and masks then cut the boxes
 * their element added. References are followed through a stack of the targets being measured,
 * which stops loops. The bounds are the union of the boxes left at the end.
 */
#include "runtime/movie/ArtGeometry.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Errors.h"
#include "runtime/movie/BoundsBuilder.h"
#include "runtime/movie/PathData.h"
#include "runtime/movie/SvgNamespaces.h"
#include "runtime/movie/SvgValues.h"

namespace runtime {

namespace {

// Deeper chains of references than this are not followed.
constexpr std::size_t MAX_FOLLOWED = 32;
// The handle length of a quarter ellipse drawn as one cubic.
constexpr double KAPPA = 0.5522847498307936;

bool isContainer(std::string_view name) { return name == "g" || name == "a" || name == "switch" || name == "svg"; }

// How much the transform stretches a length at most.
double largestScale(const Matrix& matrix) {
    // This is the matrix's larger singular value. For a = 3, d = 2 and no skew, sum is 13 and
    // determinant 6, so the root of 169 - 144 is 5 and the result is sqrt((13 + 5) / 2) = 3. With
    // equal stretch in all directions the difference is 0 and rounding may take it below, hence
    // the max.
    const double sum = matrix.a * matrix.a + matrix.b * matrix.b + matrix.c * matrix.c + matrix.d * matrix.d;
    const double determinant = matrix.a * matrix.d - matrix.b * matrix.c;
    return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * determinant * determinant))) / 2);
}

// Four cubics, one for each quarter, each beginning where the one before ended.
void traceEllipse(BoundsBuilder& outline, double cx, double cy, double rx, double ry) {
    const double hx = rx * KAPPA, hy = ry * KAPPA;
    outline.addCubic({cx + rx, cy}, {cx + rx, cy + hy}, {cx + hx, cy + ry}, {cx, cy + ry});
    outline.addCubic({cx, cy + ry}, {cx - hx, cy + ry}, {cx - rx, cy + hy}, {cx - rx, cy});
    outline.addCubic({cx - rx, cy}, {cx - rx, cy - hy}, {cx - hx, cy - ry}, {cx, cy - ry});
    outline.addCubic({cx, cy - ry}, {cx + hx, cy - ry}, {cx + rx, cy - hy}, {cx + rx, cy});
}

// Only the rounded corners are traced. The straight sides join their end points, so they cannot
// reach beyond the corners' bounds, whatever the transform.
void traceRectangle(BoundsBuilder& outline, double x, double y, double width, double height, double rx, double ry) {
    if (rx <= 0 || ry <= 0) {
        outline.addRectangle({x, y, width, height});
        return;
    }
    // A radius is at most half its side, so that opposite corners do not overlap: a width of 10
    // with rx 8 uses 5.
    rx = std::min(rx, width / 2);
    ry = std::min(ry, height / 2);
    const double hx = rx * KAPPA, hy = ry * KAPPA, right = x + width, bottom = y + height;
    outline.addCubic({right - rx, y}, {right - rx + hx, y}, {right, y + ry - hy}, {right, y + ry});
    outline.addCubic({right, bottom - ry}, {right, bottom - ry + hy}, {right - rx + hx, bottom}, {right - rx, bottom});
    outline.addCubic({x + rx, bottom}, {x + rx - hx, bottom}, {x, bottom - ry + hy}, {x, bottom - ry});
    outline.addCubic({x, y + ry}, {x, y + ry - hy}, {x + rx - hx, y}, {x + rx, y});
}

// Blanks collapsed to single spaces, as SVG text shows them.
std::string collapsed(std::string_view text) {
    // A blank at either end stays as one space, because only addText knows whether the
    // neighbouring piece already supplies it.
    std::string result;
    for (char character : text) {
        const bool blank = character == ' ' || character == '\t' || character == '\n' || character == '\r';
        if (blank) {
            if (result.empty() || result.back() != ' ') result.push_back(' ');
        } else {
            result.push_back(character);
        }
    }
    return result;
}

// Takes the first number of a list: "10 20" gives 10. The fallback serves a missing attribute as
// well as one without numbers.
double firstNumber(const pugi::xml_node& element, const char* name, double fallback) {
    auto values = SvgValues::numbers(element.attribute(name).value());
    return values.empty() ? fallback : values.front();
}

}  // namespace

// Starts from a copy of the parent's style and replaces only what the element sets, so everything
// else is inherited. hidden is replaced too, not accumulated: a visible child can stand inside a
// hidden group.
ArtGeometry::Style ArtGeometry::Style::derived(const pugi::xml_node& element) const {
    Style style = *this;
    if (auto fill = SvgValues::presentation(element, "fill")) style.filled = *fill != "none";
    if (auto stroke = SvgValues::presentation(element, "stroke")) style.stroked = *stroke != "none";
    if (auto width = SvgValues::presentation(element, "stroke-width")) style.strokeWidth = SvgValues::length(*width).value_or(style.strokeWidth);
    if (auto visibility = SvgValues::presentation(element, "visibility")) style.hidden = *visibility == "hidden" || *visibility == "collapse";
    if (auto family = SvgValues::presentation(element, "font-family")) style.font.family = std::string(*family);
    if (auto size = SvgValues::presentation(element, "font-size")) style.font.size = SvgValues::length(*size).value_or(style.font.size);
    // Numeric weights count as bold from 600 up. A value that is neither a known word nor a number
    // leaves the inherited weight.
    if (auto weight = SvgValues::presentation(element, "font-weight")) {
        if (*weight == "bold" || *weight == "bolder") style.font.bold = true;
        else if (*weight == "normal" || *weight == "lighter") style.font.bold = false;
        else if (auto number = SvgValues::number(*weight)) style.font.bold = *number >= 600;
    }
    if (auto fontStyle = SvgValues::presentation(element, "font-style")) style.font.italic = *fontStyle == "italic" || *fontStyle == "oblique";
    // A spacing that is not a length resets to 0, unlike the stroke width and font size, which
    // keep the inherited value.
    if (auto spacing = SvgValues::presentation(element, "letter-spacing")) style.font.letterSpacing = SvgValues::length(*spacing).value_or(0);
    if (auto textAnchor = SvgValues::presentation(element, "text-anchor")) {
        style.anchor = *textAnchor == "middle" ? Anchor::Middle : *textAnchor == "end" ? Anchor::End : Anchor::Start;
    }
    return style;
}

// Measures one element with everything in it. toArt takes the parent's coordinates to the art's;
// the element's own transform is put in front of it. With frameChild set, the element's own
// display value is ignored, so it is measured even at "none".
void ArtGeometry::add(const pugi::xml_node& element, const Matrix& toArt, const Style& inherited, bool frameChild) {
    if (!SvgNamespaces::isSvgElement(element)) return;
    // The budget is counted down for every SVG element visited, before the display check, and
    // bounds the work when references multiply: a budget of 3 lets three elements through and
    // throws at the fourth.
    if (budget_ != nullptr && (*budget_)-- == 0) throw FormatError("too much drawing to measure");
    if (!frameChild && SvgValues::presentation(element, "display") == std::string_view("none")) return;
    const Style style = inherited.derived(element);
    const Matrix local = SvgValues::transformOf(element).concat(toArt);
    // Boxes from this index on belong to this element, so its clip or mask leaves those of earlier
    // siblings alone.
    const std::size_t first = boxes_.size();
    addElement(element, local, style);
    Rectangle limit;
    if (boxes_.size() > first && limitOf(element, local, limit)) {
        // Each box is cut by itself, which is tighter than cutting their union: boxes at 0 to 10
        // and 90 to 100 under a limit of 20 to 80 both vanish, while their union would leave 20 to
        // 80. Survivors are moved to the front of the range and the rest erased.
        auto kept = boxes_.begin() + static_cast<std::ptrdiff_t>(first);
        for (auto box = kept; box != boxes_.end(); ++box) {
            Rectangle cut = box->intersected(limit);
            if (!cut.isEmpty()) *kept++ = cut;
        }
        boxes_.erase(kept, boxes_.end());
    }
}

Rectangle ArtGeometry::bounds() const {
    Rectangle united;
    for (const Rectangle& box : boxes_) united = united.united(box);
    return united;
}

// Containers and uses are entered even when hidden, since something inside may be visible again.
// Names that traceShape does not know, such as defs or clipPath, add nothing, so definitions count
// only where they are referenced.
void ArtGeometry::addElement(const pugi::xml_node& element, const Matrix& toArt, const Style& style) {
    const std::string_view name = SvgValues::localName(element);
    if (isContainer(name)) {
        addChildren(element, toArt, style);
    } else if (name == "use") {
        addUse(element, toArt, style);
    } else if (name == "text") {
        if (!style.hidden) addText(element, toArt, style);
    } else if (name == "image") {
        if (style.hidden) return;
        BoundsBuilder outline(toArt);
        outline.addRectangle({SvgValues::lengthAttribute(element, "x"), SvgValues::lengthAttribute(element, "y"),
                              SvgValues::lengthAttribute(element, "width"), SvgValues::lengthAttribute(element, "height")});
        boxes_.push_back(outline.bounds());
    } else {
        BoundsBuilder outline(toArt);
        if (!style.hidden && traceShape(element, name, outline)) addOutline(outline, toArt, style);
    }
}

void ArtGeometry::addChildren(const pugi::xml_node& element, const Matrix& toArt, const Style& style) {
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) add(child, toArt, style);
    }
}

void ArtGeometry::addUse(const pugi::xml_node& use, const Matrix& toArt, const Style& style) {
    const pugi::xml_node* target = referenced(SvgValues::reference(SvgValues::href(use)));
    if (target == nullptr) return;
    // The target stays on the stack while it is measured, so that a reference back to it from
    // inside is refused. It is taken off afterwards, so two uses side by side can share one
    // target.
    following_.push_back(target->internal_object());
    const Matrix placed = Matrix::translation(SvgValues::lengthAttribute(use, "x"), SvgValues::lengthAttribute(use, "y")).concat(toArt);
    // addElement does not treat a symbol as a container, so passing it to add would measure
    // nothing; its children are added directly, in the symbol's own derived style.
    if (SvgValues::localName(*target) == "symbol") {
        addChildren(*target, placed, style.derived(*target));
    } else {
        add(*target, placed, style);
    }
    following_.pop_back();
}

// The walk gathers pieces of text in document order, and flush measures and places them once a
// chunk is complete. Placing has to wait, because a middle or end anchor needs the advance of the
// whole chunk.
void ArtGeometry::addText(const pugi::xml_node& text, const Matrix& toArt, const Style& style) {
    // A piece of text in one font; dx is the shift before it along the baseline.
    struct Piece {
        std::string text;
        TextExtent::Font font;
        double dx, y;
    };
    // A chunk is anchored as a whole; a new one begins at every absolute x.
    struct Chunk {
        double x = 0;
        Style::Anchor anchor;
        std::vector<Piece> pieces;
    } chunk{firstNumber(text, "x", 0), style.anchor, {}};
    double y = firstNumber(text, "y", 0) + firstNumber(text, "dy", 0);
    double dx = firstNumber(text, "dx", 0);
    // Starts true so that blanks at the beginning of the text are dropped. Later it tells whether
    // the last piece ended in a space, so "a " followed by " b" keeps just one.
    bool spaceBefore = true;

    auto flush = [&] {
        // A space at the chunk's end is removed before measuring, or it would shift centred and
        // end-anchored text.
        if (!chunk.pieces.empty() && chunk.pieces.back().text.ends_with(' ')) chunk.pieces.back().text.pop_back();
        std::vector<TextExtent> extents;
        double advance = 0;
        for (const Piece& piece : chunk.pieces) {
            extents.push_back(TextExtent::measure(piece.text, piece.font));
            advance += piece.dx + extents.back().advance;
        }
        // With a middle anchor, advances of 30 and 20 and a dx of 10 before the second piece add
        // up to 60: the first piece starts at -30 and the second at -30 + 30 + 10 = 10, ending at
        // 30.
        double along = chunk.anchor == Style::Anchor::Middle ? -advance / 2 : chunk.anchor == Style::Anchor::End ? -advance : 0;
        for (std::size_t index = 0; index < chunk.pieces.size(); ++index) {
            const TextExtent& extent = extents[index];
            along += chunk.pieces[index].dx;
            // A piece without ink, such as a lone space, adds no box but still moves the next
            // piece along.
            if (extent.inkRight > extent.inkLeft) {
                BoundsBuilder outline(toArt);
                outline.addRectangle({chunk.x + along + extent.inkLeft, chunk.pieces[index].y - extent.ascent,
                                      extent.inkRight - extent.inkLeft, extent.ascent + extent.descent});
                boxes_.push_back(outline.bounds());
            }
            along += extent.advance;
        }
        chunk.x += along;
        chunk.pieces.clear();
    };
    // A lambda cannot name itself, so it receives itself as self in order to recurse into nested
    // tspans.
    auto walk = [&](auto& self, const pugi::xml_node& holder, const Style& holderStyle) -> void {
        for (const pugi::xml_node& child : holder.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                std::string piece = collapsed(child.value());
                if (spaceBefore && piece.starts_with(' ')) piece.erase(0, 1);
                if (piece.empty()) continue;
                // Read before the piece is moved into the chunk on the next line.
                spaceBefore = piece.ends_with(' ');
                chunk.pieces.push_back({std::move(piece), holderStyle.font, dx, y});
                // The shift belongs to the first piece after it; left standing, it would be added
                // to every later one.
                dx = 0;
            } else if (SvgNamespaces::isSvgElement(child) && SvgValues::localName(child) == "tspan") {
                if (SvgValues::presentation(child, "display") == std::string_view("none")) continue;
                const Style spanStyle = holderStyle.derived(child);
                if (child.attribute("x")) {
                    // The flush comes first because it places the gathered pieces by the chunk's
                    // old x and anchor, which the next lines replace.
                    flush();
                    chunk.x = firstNumber(child, "x", 0);
                    chunk.anchor = spanStyle.anchor;
                }
                // The absolute y is set before dy is added, so y="50" with dy="5" gives 55. Pieces
                // keep the y they were gathered with, so a change of baseline needs no new chunk.
                if (child.attribute("y")) y = firstNumber(child, "y", y);
                dx += firstNumber(child, "dx", 0);
                y += firstNumber(child, "dy", 0);
                if (!spanStyle.hidden) self(self, child, spanStyle);
            }
        }
    };
    walk(walk, text, style);
    flush();
}

// Traces a shape into the outline; false when there is nothing to measure: an unknown name, a
// rectangle, circle or ellipse without size, or an outline left empty.
bool ArtGeometry::traceShape(const pugi::xml_node& element, std::string_view name, BoundsBuilder& outline) {
    auto length = [&](const char* attribute) { return SvgValues::lengthAttribute(element, attribute); };
    if (name == "rect") {
        const double width = length("width"), height = length("height");
        if (width <= 0 || height <= 0) return false;
        // A radius that is not given takes the other's value, so rx="4" alone rounds by 4 both
        // ways. With neither given, the corners are square.
        const bool hasRx = element.attribute("rx"), hasRy = element.attribute("ry");
        const double rx = length(hasRx ? "rx" : "ry"), ry = length(hasRy ? "ry" : "rx");
        traceRectangle(outline, length("x"), length("y"), width, height, rx, ry);
    } else if (name == "circle") {
        const double r = length("r");
        if (r <= 0) return false;
        traceEllipse(outline, length("cx"), length("cy"), r, r);
    } else if (name == "ellipse") {
        const double rx = length("rx"), ry = length("ry");
        if (rx <= 0 || ry <= 0) return false;
        traceEllipse(outline, length("cx"), length("cy"), rx, ry);
    } else if (name == "line") {
        outline.addPoint({length("x1"), length("y1")});
        outline.addPoint({length("x2"), length("y2")});
    } else if (name == "polyline" || name == "polygon") {
        const auto points = SvgValues::numbers(element.attribute("points").value());
        // Numbers are taken in pairs, and an odd one at the end is left out: five numbers make two
        // points.
        for (std::size_t index = 0; index + 1 < points.size(); index += 2) outline.addPoint({points[index], points[index + 1]});
    } else if (name == "path") {
        PathData::trace(element.attribute("d").value(), outline);
    } else {
        return false;
    }
    return !outline.isEmpty();
}

void ArtGeometry::addOutline(const BoundsBuilder& outline, const Matrix& toArt, const Style& style) {
    if (!style.filled && !style.stroked) return;
    // Half of the stroke lies outside the outline, and the transform may stretch it: a width of 4
    // under a doubling transform reaches 4 / 2 * 2 = 4. Under an uneven transform the largest
    // stretch is used for all sides.
    const double reach = style.stroked ? style.strokeWidth / 2 * largestScale(toArt) : 0;
    boxes_.push_back(outline.bounds(reach));
}

// Finds the area that the element's clip path and mask leave visible. False means that neither
// limits it, and limit is then untouched. toArt already includes the element's own transform,
// because both apply in its coordinates.
bool ArtGeometry::limitOf(const pugi::xml_node& element, const Matrix& toArt, Rectangle& limit) {
    bool limited = false;
    auto narrow = [&](const Rectangle& area) {
        // The first area is taken as it stands, since intersecting with the still empty limit
        // would leave nothing. A clip path without content yields an empty area, which removes all
        // the element's boxes.
        limit = limited ? limit.intersected(area) : area;
        limited = true;
    };
    // Content of a clip path or mask, measured as geometry only.
    auto contentOf = [&](const pugi::xml_node& holder, const Matrix& space) {
        // A separate ArtGeometry keeps this content out of boxes_. It shares the budget, so clip
        // content counts towards the same total, and it gets a copy of the reference stack, so
        // loops through a clip path are still noticed.
        ArtGeometry content(elements_, budget_);
        content.following_ = following_;
        Style plain;
        plain.stroked = false;
        for (const pugi::xml_node& child : holder.children()) {
            if (child.type() == pugi::node_element) content.add(child, space, plain);
        }
        return content.bounds();
    };
    // A reference that leads nowhere, or to an element of another kind, counts as no limit and
    // does not hide the element.
    auto follow = [&](const char* property, std::string_view kind) -> const pugi::xml_node* {
        auto value = SvgValues::presentation(element, property);
        if (!value) return nullptr;
        const pugi::xml_node* target = referenced(SvgValues::reference(*value));
        if (target == nullptr || SvgValues::localName(*target) != kind) return nullptr;
        return target;
    };
    if (const pugi::xml_node* clip = follow("clip-path", "clipPath")) {
        // A clip path in objectBoundingBox units is not measured, so it leaves the boxes uncut.
        if (std::string_view(clip->attribute("clipPathUnits").value()) != "objectBoundingBox") {
            following_.push_back(clip->internal_object());
            narrow(contentOf(*clip, SvgValues::transformOf(*clip).concat(toArt)));
            following_.pop_back();
        }
    }
    if (const pugi::xml_node* mask = follow("mask", "mask")) {
        following_.push_back(mask->internal_object());
        // The mask's region limits only when it is given in user space with both sides present.
        // Its content narrows the area further, unless that is in objectBoundingBox units.
        if (std::string_view(mask->attribute("maskUnits").value()) == "userSpaceOnUse" && mask->attribute("width") &&
            mask->attribute("height")) {
            BoundsBuilder region(toArt);
            region.addRectangle({SvgValues::lengthAttribute(*mask, "x"), SvgValues::lengthAttribute(*mask, "y"),
                                 SvgValues::lengthAttribute(*mask, "width"), SvgValues::lengthAttribute(*mask, "height")});
            narrow(region.bounds());
        }
        if (std::string_view(mask->attribute("maskContentUnits").value()) != "objectBoundingBox") narrow(contentOf(*mask, toArt));
        following_.pop_back();
    }
    return limited;
}

// Gives null for an empty or unknown id, for a chain already 32 targets deep, and for a target now
// being followed: a use inside group "a" that refers to "a" would otherwise never end. The pointer
// leads into elements_, so it lasts only as long as that entry.
const pugi::xml_node* ArtGeometry::referenced(std::string_view id) const {
    if (id.empty() || following_.size() >= MAX_FOLLOWED) return nullptr;
    auto found = elements_.find(id);
    if (found == elements_.end()) return nullptr;
    if (std::find(following_.begin(), following_.end(), found->second.internal_object()) != following_.end()) return nullptr;
    return &found->second;
}

}  // namespace runtime
