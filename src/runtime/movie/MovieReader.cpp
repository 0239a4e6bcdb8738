/*
 * Turns SVG text into a MovieDocument in passes that build on one another. Stage size, ids and the
 * symbol table come first, then the symbols' children are sorted into instances and runs of
 * drawing per frame, then the root's children are read. Checks for symbols that place themselves,
 * for build size and for picture reach come last, because they need finished definitions. Faults
 * found on the way leave as a FormatError with file, line and element, so a caller gets a complete
 * document or an exception.
 */
#include "runtime/movie/MovieReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>

#include "runtime/core/Errors.h"
#include "runtime/core/Value.h"
#include "runtime/movie/ArtRun.h"
#include "runtime/movie/OpenElementFinder.h"
#include "runtime/movie/SvgNamespaces.h"
#include "runtime/movie/SvgValues.h"

namespace runtime {

namespace {

// The whole trimmed text must be a number that fits an int: "12" reads, while "12px", "1.5" and
// "+3" do not, as from_chars takes no plus sign.
std::optional<int> wholeInteger(std::string_view text) {
    text = SvgValues::trimmed(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Float noise of a decomposition (29.999999999999996 degrees) is dropped.
double tidy(double value) {
    // Nine decimals are kept, which turns the value above into 30. The zero test on the result
    // also replaces -0 with 0.
    const double rounded = std::round(value * 1e9) / 1e9;
    return rounded == 0 ? 0 : rounded;
}

// Keeps sums of sums from wrapping round. With a limit of 100, 60 + 70 gives 130, which is over;
// adding 5 to that gives 101, still over. Callers therefore need only compare with the limit.
std::size_t saturatingAdd(std::size_t left, std::size_t right) {
    return left > MovieReader::MAX_BUILD_SIZE || right > MovieReader::MAX_BUILD_SIZE ? MovieReader::MAX_BUILD_SIZE + 1 : left + right;
}

bool isNamed(const pugi::xml_node& element, std::string_view name) {
    return SvgNamespaces::isSvgElement(element) && SvgValues::localName(element) == name;
}

// Elements of the body that neither draw nor place anything.
bool isMetadata(const pugi::xml_node& element) {
    const std::string_view name = SvgValues::localName(element);
    return name == "defs" || name == "title" || name == "desc" || name == "metadata" || name == "style";
}

// Picks the spelling the element uses, so that an error message quotes the attribute as written.
const char* hrefName(const pugi::xml_node& use) { return use.attribute("href") ? "href" : "xlink:href"; }

}  // namespace

void MovieReader::read(MovieDocument& document, const std::uint8_t* data, std::size_t size) {
    MovieReader reader(document, std::string_view(reinterpret_cast<const char*>(data), size));
    reader.parse();
}

void MovieReader::parse() {
    // load_buffer parses a copy, so text_ stays as given. The encoding is fixed to UTF-8 because a
    // conversion would shift the node offsets against text_, and line numbers are counted from
    // those offsets.
    const pugi::xml_parse_result parsed =
        document_.xml_.load_buffer(text_.data(), text_.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) failToParse(parsed);
    const pugi::xml_node root = document_.xml_.document_element();
    if (!isNamed(root, "svg")) fail(root, {}, "the root element is not an SVG <svg>");
    readStage(root);
    // Both indexes must be complete before a symbol is read, since placedSymbol asks them what a
    // <use> refers to. That also lets a symbol place one that is declared further down.
    indexElements(root);
    collectSymbols(root);
    for (const auto& symbol : document_.symbols_) readSymbol(*symbol);
    readRoot(root);
    checkPlacements();
    checkPictureSizes();
}

// A parser often notices a fault far from its cause, as with a tag left open. The text is scanned
// again for the element to blame; when none is found, the message gives just the parser's line and
// description.
void MovieReader::failToParse(const pugi::xml_parse_result& parsed) const {
    const std::string fault = std::string(parsed.description()) + " at line " + std::to_string(lineAt(parsed.offset));
    const auto found = OpenElementFinder::find(text_, static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)));
    if (!found) throw FormatError(document_.fileName_ + ":" + std::to_string(lineAt(parsed.offset)) + ": not well-formed XML (" + parsed.description() + ")");
    const auto offset = static_cast<std::ptrdiff_t>(found->offset);
    const std::string name(found->name);
    using Kind = OpenElementFinder::Found::Kind;
    // A stray end tag has no node in the tree, so it is described from the text alone.
    if (found->kind == Kind::StrayEndTag) failAt(offset, "</" + name + ">", "not well-formed XML (" + fault + ")");
    const std::string message =
        found->kind == Kind::LeftOpen ? "left open (not well-formed XML: " + fault + ")" : "not well-formed XML (" + fault + ")";
    // What the parser read before the fault stays in the document: the element itself, with its id.
    std::vector<pugi::xml_node> pending{document_.xml_.first_child()};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if (!element) continue;
        // A node's offset is that of its name, one past the "<": for a tag that opens at 40 the
        // node reports 41.
        if (element.type() == pugi::node_element && element.offset_debug() == offset + 1) fail(element, {}, message);
        pending.push_back(element.next_sibling());
        pending.push_back(element.first_child());
    }
    // The parser may have stopped before it made a node for the tag; then the name from the text
    // has to do.
    failAt(offset, "<" + name + ">", message);
}

void MovieReader::readStage(const pugi::xml_node& root) {
    // Tested before reading, because a missing length reads as 0 and the message would then name
    // an attribute that is not there.
    if (!root.attribute("width") || !root.attribute("height")) fail(root, {}, "no stage size");
    auto side = [&](const char* name) {
        const double length = lengthOf(root, name);
        if (length <= 0) fail(root, name, "no stage size");
        if (length > MAX_STAGE_SIZE) {
            const std::string limit = Value::numberToText(MAX_STAGE_SIZE);
            fail(root, name, "the stage is larger than " + limit + " x " + limit);
        }
        return length;
    };
    document_.stageWidth_ = side("width");
    document_.stageHeight_ = side("height");
}

void MovieReader::indexElements(const pugi::xml_node& root) {
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        // Skipping an element of another namespace skips everything inside it, so ids in there
        // cannot be referred to.
        if (!SvgNamespaces::isSvgElement(element)) continue;
        // emplace keeps an entry that is already there, which is what lets the earlier id win.
        if (const pugi::xml_attribute id = element.attribute("id")) document_.elements_.emplace(id.value(), element);
        // Transforms are read where the geometry needs them, long after loading: they must read now.
        if (const pugi::xml_attribute transform = element.attribute("transform"); transform && !SvgValues::transform(transform.value())) {
            fail(element, "transform", "bad transform \"" + std::string(transform.value()) + "\"");
        }
        if (SvgValues::localName(element) == "style") document_.styleSheets_.push_back(element);
        // Children in reverse, so that they come off the stack in document order and the first id wins.
        std::vector<pugi::xml_node> children;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element) children.push_back(child);
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// Only a <symbol> directly inside a <defs> directly below the root is exported. One placed deeper
// is not in the table, and a <use> of it counts as shared drawing.
void MovieReader::collectSymbols(const pugi::xml_node& root) {
    for (const pugi::xml_node& defs : root.children()) {
        if (!isNamed(defs, "defs")) continue;
        for (const pugi::xml_node& element : defs.children()) {
            if (!isNamed(element, "symbol")) continue;
            const std::string_view id = element.attribute("id").value();
            if (id.empty()) fail(element, {}, "a symbol needs an id");
            // Other ids may repeat, but a symbol's id is the name it is instantiated by, so it has
            // to be unique.
            if (document_.symbolIndex_.count(id) != 0) fail(element, "id", "duplicate symbol \"" + std::string(id) + "\"");
            auto symbol = std::make_unique<SymbolDefinition>();
            symbol->listedName = id;
            // Splits at the last dot: "pkg.sub.Door" becomes "pkg.sub::Door", and "Door" stays as
            // it is.
            const std::size_t dot = id.rfind('.');
            symbol->qualifiedName = dot == std::string_view::npos ? std::string(id) : std::string(id.substr(0, dot)) + "::" + std::string(id.substr(dot + 1));
            symbol->element = element;
            // The key is a view into the XML that the same document owns, so it lives as long as
            // the index.
            document_.symbolIndex_.emplace(id, document_.symbols_.size());
            document_.symbols_.push_back(std::move(symbol));
        }
    }
}

// Sorts the children into items with their frame ranges, settles the number of frames, then reads
// what depends on that number. The items exist only during this call; what lasts is the instances,
// pictures and frames built from them.
void MovieReader::readSymbol(SymbolDefinition& symbol) {
    // 0 stands for an undeclared count and lifts the limit in readFrameRange.
    const int declared = readFrameCount(symbol.element);
    std::vector<Item> items;
    for (const pugi::xml_node& child : symbol.element.children()) {
        if (!SvgNamespaces::isSvgElement(child)) continue;
        const bool carriesFrames = child.attribute("data-frame");
        const FrameRange frames = carriesFrames ? readFrameRange(child, declared) : FrameRange{};
        // A frame group does not become an object. Its children become items of their own that
        // share its range and remember the group, so that its transform and styling can still be
        // applied. Any other element with data-frame is itself the item.
        if (carriesFrames && SvgValues::localName(child) == "g") {
            for (const pugi::xml_node& grandchild : child.children()) {
                if (!SvgNamespaces::isSvgElement(grandchild)) continue;
                if (grandchild.attribute("data-frame")) fail(grandchild, "data-frame", "frame groups do not nest");
                addItem(symbol, items, grandchild, child, frames, false);
            }
        } else {
            addItem(symbol, items, child, {}, frames, carriesFrames);
        }
    }
    int named = 1;
    // A range without a last frame does not raise the count. Ranges 1-5 and 3-8 give 8 frames, and
    // a last key on 12 raises that to 12 below.
    for (const Item& item : items) named = std::max({named, item.frames.first, item.frames.last.value_or(1)});
    for (const InstanceDefinition& instance : symbol.instances) {
        const int last = instance.keys.lastFrame();
        // KeyFrames::parse sets no upper bound, and without a declared count the last key decides
        // the length. The limit keeps one large number from making buildFrames run for that many
        // frames.
        if (last > MAX_FRAMES || (declared > 0 && last > declared)) {
            fail(instance.element, "data-keys",
                 "key frame " + std::to_string(last) + " is beyond the last frame");
        }
        named = std::max(named, last);
    }
    // Set before the stops are read and the frames are built, as both go by it.
    symbol.totalFrames = declared > 0 ? declared : named;
    readStops(symbol);
    readFrameRate(symbol);
    buildFrames(symbol, items);
}

void MovieReader::addItem(SymbolDefinition& symbol, std::vector<Item>& items, const pugi::xml_node& element,
                          const pugi::xml_node& frameGroup, FrameRange frames, bool carriesFrames) {
    Item item{element, frameGroup, frames, carriesFrames, std::nullopt};
    // A <use> of something other than a symbol is ordinary drawing and takes the other branch.
    if (SvgValues::localName(element) == "use" && placedSymbol(element)) {
        // The group has no display object that could hold its transform, so the transform is
        // worked into the child's placement.
        InstanceDefinition instance = readInstance(element, frameGroup ? SvgValues::transformOf(frameGroup) : Matrix{});
        // A frame's own child shows on its frames whatever its display says.
        if (carriesFrames) instance.visible = !hiddenBy(element, false);
        // Taken before the push, so it is the index the new instance will have.
        item.instance = symbol.instances.size();
        symbol.instances.push_back(std::move(instance));
    } else {
        checkNoInstanceInside(element);
    }
    items.push_back(item);
}

void MovieReader::buildFrames(SymbolDefinition& symbol, const std::vector<Item>& items) {
    // Kept across the frames, so that a run seen again reuses its picture: a background shown on
    // ten frames is one picture with ten entries.
    std::map<std::vector<std::size_t>, std::size_t> pictureOfRun;
    for (int frame = 1; frame <= symbol.totalFrames; ++frame) {
        std::vector<SymbolDefinition::Entry> entries;
        std::vector<std::size_t> run;
        auto endRun = [&] {
            if (run.empty()) return;
            auto [found, added] = pictureOfRun.try_emplace(run, symbol.pictures.size());
            if (added) {
                std::vector<ArtRun::Item> drawing;
                for (std::size_t index : run) drawing.push_back({items[index].element, items[index].frameGroup, items[index].carriesFrames});
                symbol.pictures.push_back(std::make_unique<ArtRun>(document_, symbol.element, std::move(drawing)));
            }
            entries.push_back({SymbolDefinition::Entry::Kind::Picture, found->second});
            run.clear();
        };
        for (std::size_t index = 0; index < items.size(); ++index) {
            const Item& item = items[index];
            if (!item.frames.contains(frame)) continue;
            if (item.instance) {
                endRun();
                entries.push_back({SymbolDefinition::Entry::Kind::Instance, *item.instance});
            } else {
                run.push_back(index);
            }
        }
        // Drawings after the last instance have nothing behind them to close their run.
        endRun();
        symbol.frames.push_back(std::move(entries));
    }
}

void MovieReader::readRoot(const pugi::xml_node& root) {
    for (const pugi::xml_node& child : root.children()) {
        if (!SvgNamespaces::isSvgElement(child) || isMetadata(child)) continue;
        const std::string_view name = SvgValues::localName(child);
        if (name == "use") {
            // Inside a symbol a link to a plain element means shared drawing, but the root holds
            // no drawing, so here it is an error.
            if (!placedSymbol(child)) {
                fail(child, hrefName(child), "unknown symbol \"" + std::string(SvgValues::reference(SvgValues::href(child))) + "\"");
            }
            document_.rootChildren_.emplace_back(readInstance(child, Matrix{}));
        } else if (name == "rect" && SvgValues::hasClass(child, "HotSpot")) {
            document_.rootChildren_.emplace_back(readHotSpot(child));
        } else {
            fail(child, {}, "only instances and hot spots stand at the top level");
        }
    }
}

InstanceDefinition MovieReader::readInstance(const pugi::xml_node& use, const Matrix& around) {
    InstanceDefinition instance;
    // Both callers have tested the link with placedSymbol before, so there is a value to take.
    instance.symbol = *placedSymbol(use);
    instance.name = use.attribute("id").value();
    instance.element = use;
    // Applied from the inside out: x and y first, then the element's own transform, then the
    // group's. With x="10" and scale(2) the instance therefore lands at 20, not at 10.
    const Matrix placed =
        Matrix::translation(lengthOf(use, "x"), lengthOf(use, "y")).concat(SvgValues::transformOf(use)).concat(around);
    instance.placement = placementOf(placed);
    if (auto opacity = SvgValues::presentation(use, "opacity")) {
        const auto alpha = SvgValues::wholeNumber(*opacity);
        if (!alpha) {
            // The style attribute wins where both say it.
            const bool ownAttribute = SvgValues::trimmed(use.attribute("opacity").value()) == *opacity;
            fail(use, ownAttribute ? "opacity" : "style", "bad opacity \"" + std::string(*opacity) + "\"");
        }
        // An opacity outside the range is accepted and cut: 1.5 becomes 1.
        instance.placement.alpha = std::clamp(*alpha, 0.0, 1.0);
    }
    instance.visible = !hiddenBy(use);
    if (const pugi::xml_attribute keys = use.attribute("data-keys")) {
        // The key frame parser knows neither file nor element, so its message is wrapped into one
        // that does.
        try {
            instance.keys = KeyFrames::parse(keys.value());
        } catch (const FormatError& error) {
            fail(use, "data-keys", error.what());
        }
    }
    return instance;
}

HotSpotDefinition MovieReader::readHotSpot(const pugi::xml_node& rect) {
    HotSpotDefinition hotSpot;
    hotSpot.name = rect.attribute("id").value();
    if (hotSpot.name.empty()) fail(rect, "class", "a hot spot needs an id");
    // A missing size would read as 0, so presence is tested apart. A size written as 0 is
    // accepted, a negative one is not.
    if (!rect.attribute("width")) fail(rect, "width", "bad hot spot width");
    if (!rect.attribute("height")) fail(rect, "height", "bad hot spot height");
    hotSpot.width = lengthOf(rect, "width");
    hotSpot.height = lengthOf(rect, "height");
    if (hotSpot.width < 0) fail(rect, "width", "bad hot spot width");
    if (hotSpot.height < 0) fail(rect, "height", "bad hot spot height");
    // The same order as for an instance: the corner moves first and the transform then acts on it.
    // The registration point is thus the rectangle's corner, and width and height stay unscaled.
    const Matrix placed = Matrix::translation(lengthOf(rect, "x"), lengthOf(rect, "y")).concat(SvgValues::transformOf(rect));
    hotSpot.placement = placementOf(placed);
    hotSpot.visible = !hiddenBy(rect);
    return hotSpot;
}

// Has three outcomes: the symbol's index, nothing when the id belongs to an element that is not a
// symbol, and an error when the id is empty or unknown. Callers can thus take an empty result to
// mean shared drawing.
std::optional<std::size_t> MovieReader::placedSymbol(const pugi::xml_node& use) {
    const std::string_view id = SvgValues::reference(SvgValues::href(use));
    auto symbol = document_.symbolIndex_.find(id);
    if (symbol != document_.symbolIndex_.end()) return symbol->second;
    if (id.empty() || document_.elements_.count(id) == 0) fail(use, hrefName(use), "unknown symbol \"" + std::string(id) + "\"");
    return std::nullopt;
}

// A drawing is painted as a whole and cannot hold a live child, so an instance nested in one is
// refused. Only elements written inside the drawing are visited; links to shared drawing are not
// followed.
void MovieReader::checkNoInstanceInside(const pugi::xml_node& drawing) {
    std::vector<pugi::xml_node> pending{drawing};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if (!SvgNamespaces::isSvgElement(element)) continue;
        if (SvgValues::localName(element) == "use" && placedSymbol(element)) {
            fail(element, hrefName(element), "an instance stands directly in a symbol or in one of its frame groups");
        }
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element) pending.push_back(child);
        }
    }
}

MovieReader::FrameRange MovieReader::readFrameRange(const pugi::xml_node& element, int limit) {
    const std::string_view text = element.attribute("data-frame").value();
    const std::size_t dash = text.find('-');
    // Without a dash substr takes the whole text, and "7" means frames 7 to 7. In "-3" the part
    // before the dash is empty, so it is refused.
    const auto first = wholeInteger(text.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : wholeInteger(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first || *last > MAX_FRAMES) {
        fail(element, "data-frame", "bad frame range \"" + std::string(text) + "\"");
    }
    // Tested apart from the syntax, so that a well-formed range past a declared count gets a
    // message of its own.
    if (limit > 0 && *last > limit) fail(element, "data-frame", "frame " + std::to_string(*last) + " is beyond the last frame");
    return {*first, *last};
}

// A count that was read is at least 1, so 0 is free to mean that none was declared.
int MovieReader::readFrameCount(const pugi::xml_node& symbol) {
    const pugi::xml_attribute attribute = symbol.attribute("data-frames");
    if (!attribute) return 0;
    const auto count = wholeInteger(attribute.value());
    if (!count || *count < 1 || *count > MAX_FRAMES) fail(symbol, "data-frames", "bad frame count \"" + std::string(attribute.value()) + "\"");
    return *count;
}

void MovieReader::readStops(SymbolDefinition& symbol) {
    std::string_view text = symbol.element.attribute("data-stop").value();
    if (!symbol.element.attribute("data-stop")) return;
    for (;;) {
        // Without a further comma this is the text's length, which marks the last entry. In "3,"
        // an empty entry remains after the comma and is refused, as is an attribute with nothing
        // in it.
        const std::size_t comma = std::min(text.find(','), text.size());
        const std::string_view entry = text.substr(0, comma);
        const auto frame = wholeInteger(entry);
        if (!frame || *frame < 1 || *frame > symbol.totalFrames) {
            fail(symbol.element, "data-stop", "bad stop frame \"" + std::string(SvgValues::trimmed(entry)) + "\"");
        }
        symbol.stops.push_back(*frame);
        if (comma == text.size()) return;
        text.remove_prefix(comma + 1);
    }
}

// Without the attribute the rate stays unset, and ClipBuilder then sets none on the clip.
void MovieReader::readFrameRate(SymbolDefinition& symbol) {
    const pugi::xml_attribute attribute = symbol.element.attribute("data-frame-rate");
    if (!attribute) return;
    const auto rate = wholeInteger(attribute.value());
    if (!rate || *rate < 1 || *rate > MAX_FRAME_RATE) {
        fail(symbol.element, "data-frame-rate", "bad frame rate \"" + std::string(attribute.value()) + "\"");
    }
    symbol.frameRate = *rate;
}

void MovieReader::checkPlacements() {
    std::vector<std::size_t> sizes(document_.symbols_.size(), 0);
    std::vector<int> state(document_.symbols_.size(), 0);
    // Symbols that the root does not place are measured too, as they can be instantiated by name.
    // Afterwards the sizes needed for the root's sum are all there.
    for (std::size_t index = 0; index < document_.symbols_.size(); ++index) buildSize(index, sizes, state);
    std::size_t total = 0;
    for (const auto& child : document_.rootChildren_) {
        if (const auto* instance = std::get_if<InstanceDefinition>(&child)) {
            // An instance counts as one object plus what its symbol builds: a symbol of size 10
            // placed three times adds 33.
            total = saturatingAdd(total, 1 + sizes[instance->symbol]);
            if (total > MAX_BUILD_SIZE) fail(instance->element, hrefName(instance->element), "the movie is too large to build");
        }
    }
}

// Depth first; a symbol met again while it is being measured places itself.
std::size_t MovieReader::buildSize(std::size_t symbol, std::vector<std::size_t>& sizes, std::vector<int>& state) {
    // State 0 is untouched, 1 is being measured, 2 is done. Returning known sizes keeps the work
    // small where the built tree is huge: in a chain of symbols that each place the next one
    // twice, the tree doubles at every step, yet each symbol is measured once.
    if (state[symbol] == 2) return sizes[symbol];
    state[symbol] = 1;
    const SymbolDefinition& definition = *document_.symbols_[symbol];
    // The size counts pictures, frame entries and instances with their contents. Two pictures,
    // three frames of two entries and one instance of a symbol of size 4 give 2 + 6 + 1 + 4 = 13.
    std::size_t total = definition.pictures.size();
    for (const auto& frame : definition.frames) total = saturatingAdd(total, frame.size());
    for (const InstanceDefinition& instance : definition.instances) {
        // Must come before the recursive call, which would otherwise go round the circle without
        // end.
        if (state[instance.symbol] == 1) {
            fail(instance.element, hrefName(instance.element),
                 "symbol \"" + document_.symbols_[instance.symbol]->listedName + "\" places itself");
        }
        total = saturatingAdd(total, 1 + buildSize(instance.symbol, sizes, state));
        if (total > MAX_BUILD_SIZE) fail(definition.element, "id", "the symbol is too large to build");
    }
    // Set only once all instances are counted, so that meeting the symbol further down its own
    // tree still finds state 1.
    state[symbol] = 2;
    sizes[symbol] = total;
    return total;
}

// The transform taken apart into a skew along x, a scale and a turn, done in that order. A display object
// holds no skew, so it is dropped: what stays is the turn and the length of the x axis, and as vertical
// scale the height across that axis (the area over the width), so that a slanted instance keeps its size.
ChildFramesTimeline::Placement MovieReader::placementOf(const Matrix& matrix) {
    ChildFramesTimeline::Placement placement;
    placement.x = tidy(matrix.tx);
    placement.y = tidy(matrix.ty);
    // With a=0, b=2, c=-3, d=0 the determinant is 6 and the x axis has length 2. That gives scaleX
    // 2, scaleY 6 / 2 = 3 and a turn of 90 degrees.
    const double determinant = matrix.a * matrix.d - matrix.b * matrix.c;
    double scaleX = std::hypot(matrix.a, matrix.b);
    // A mirrored transform reads as a negative horizontal scale.
    if (determinant < 0) scaleX = -scaleX;
    // For a plain mirror, a=-1 and d=1, the determinant is -1: scaleX becomes -1, scaleY is -1 /
    // -1 = 1, and dividing by the signed scale below leaves no turn instead of 180 degrees.
    placement.scaleX = tidy(scaleX);
    // An x axis of length 0 cannot be divided by and has no direction, so the length of the y axis
    // serves as the height and the turn is 0.
    placement.scaleY = tidy(scaleX == 0 ? std::hypot(matrix.c, matrix.d) : determinant / scaleX);
    placement.rotation = scaleX == 0 ? 0 : tidy(std::atan2(matrix.b / scaleX, matrix.a / scaleX) * 180 / std::numbers::pi);
    return placement;
}

void MovieReader::checkPictureSizes() const {
    const std::string limit = Value::numberToText(MAX_PICTURE_REACH);
    // Beyond the limit, or not a number at all.
    auto within = [](double coordinate) { return std::abs(coordinate) <= MAX_PICTURE_REACH; };
    // One budget serves the pictures of all symbols, which is why the message speaks of the
    // pictures up to this symbol's. It bounds the work of measuring when small shared drawings are
    // used many times over.
    std::size_t budget = MAX_MEASURED_ELEMENTS;
    for (const auto& symbol : document_.symbols_) {
        for (const auto& picture : symbol->pictures) {
            try {
                picture->measure(budget);
            } catch (const FormatError& error) {
                fail(symbol->element, "id", std::string(error.what()) + ": the pictures up to this symbol's hold more than " +
                                                std::to_string(MAX_MEASURED_ELEMENTS) + " elements, each use of shared drawing counting again");
            }
            // An empty picture has no extent to test, so its coordinates are not looked at.
            const Rectangle box = picture->bounds();
            if (box.isEmpty() || (within(box.x) && within(box.y) && within(box.right()) && within(box.bottom()))) continue;
            fail(symbol->element, "id",
                 "a picture reaches beyond " + limit + " units from the registration point (" + Value::numberToText(box.x) + ", " +
                     Value::numberToText(box.y) + " to " + Value::numberToText(box.right()) + ", " + Value::numberToText(box.bottom()) + ")");
        }
    }
}

// A missing attribute counts as 0, which suits x and y. Where a missing size must be an error, the
// caller tests for the attribute first.
double MovieReader::lengthOf(const pugi::xml_node& element, const char* name) const {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return 0;
    const auto length = SvgValues::length(attribute.value());
    if (!length) fail(element, name, "bad length \"" + std::string(attribute.value()) + "\"");
    return *length;
}

// With displayCounts off, only visibility can hide the element; addItem uses that for a child that
// carries its own frames.
bool MovieReader::hiddenBy(const pugi::xml_node& element, bool displayCounts) {
    const auto visibility = SvgValues::presentation(element, "visibility");
    const auto display = SvgValues::presentation(element, "display");
    return (visibility && (*visibility == "hidden" || *visibility == "collapse")) || (displayCounts && display && *display == "none");
}

void MovieReader::fail(const pugi::xml_node& element, std::string_view attribute, const std::string& message) const {
    std::string described = "<" + std::string(element.name());
    // Without an attribute to blame the id is shown, so that the element can still be recognised.
    // An attribute that is not there is left out, and the message then shows the bare tag.
    const pugi::xml_attribute named = attribute.empty() ? element.attribute("id") : element.attribute(std::string(attribute).c_str());
    if (named) described += " " + std::string(named.name()) + "=\"" + named.value() + "\"";
    described += ">";
    failAt(element.offset_debug(), described, message);
}

void MovieReader::failAt(std::ptrdiff_t offset, const std::string& element, const std::string& message) const {
    // Throws on every path, and fail ends here too, so code after a failed check can rely on what
    // was checked, such as an optional that holds a value.
    throw FormatError(document_.fileName_ + ":" + std::to_string(lineAt(offset)) + ": " + element + ": " + message);
}

int MovieReader::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 1;
    const std::size_t end = std::min(std::size_t(offset), text_.size());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(end), '\n'));
}

}  // namespace runtime
