// Reads a movie file into a MovieDocument and checks it against the movie format: every fault is a
// FormatError "File.svg:12: <use href="#Dor">: unknown symbol "Dor"".
//
// Runtime-internal.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/ChildFramesTimeline.h"
#include "runtime/display/Matrix.h"
#include "runtime/movie/MovieDocument.h"

namespace runtime {

class MovieReader {
public:
    // Frame numbers beyond this are refused, so that a small file cannot ask for endless frame tables.
    static constexpr int MAX_FRAMES = 10000;
    // A symbol's own frame rate is at most the stage's, 30 frames a second.
    static constexpr int MAX_FRAME_RATE = 30;
    // How much one instance of a symbol (or the root clip) may build at most: display objects and the
    // entries of their frame tables together.
    static constexpr std::size_t MAX_BUILD_SIZE = 1000000;
    // The largest stage, a side, in units.
    static constexpr double MAX_STAGE_SIZE = 10000;
    // How far from its symbol's registration point a picture may reach on either axis, in units: larger
    // art is a slip (a width of 1e8), and would ask the rasteriser for pictures it cannot make.
    static constexpr double MAX_PICTURE_REACH = 10000;
    // How many elements the pictures of a movie may hold together, each use of shared drawing counting
    // again, so that measuring them at load takes a fraction of a second at most.
    static constexpr std::size_t MAX_MEASURED_ELEMENTS = 100000;

    static void read(MovieDocument& document, const std::uint8_t* data, std::size_t size);

private:
    struct FrameRange {
        int first = 1;
        // None: up to the last frame.
        std::optional<int> last;
        bool contains(int frame) const { return frame >= first && (!last || frame <= *last); }
    };
    // A direct child of a symbol, or of one of its frame groups.
    struct Item {
        pugi::xml_node element;
        pugi::xml_node frameGroup;
        FrameRange frames;
        bool carriesFrames = false;
        // The instance it places, by index; none for drawing.
        std::optional<std::size_t> instance;
    };

    MovieReader(MovieDocument& document, std::string_view text) : document_(document), text_(text) {}

    void parse();
    void readStage(const pugi::xml_node& root);
    void indexElements(const pugi::xml_node& root);
    void collectSymbols(const pugi::xml_node& root);
    void readSymbol(SymbolDefinition& symbol);
    void addItem(SymbolDefinition& symbol, std::vector<Item>& items, const pugi::xml_node& element,
                 const pugi::xml_node& frameGroup, FrameRange frames, bool carriesFrames);
    void buildFrames(SymbolDefinition& symbol, const std::vector<Item>& items);
    void readRoot(const pugi::xml_node& root);
    InstanceDefinition readInstance(const pugi::xml_node& use, const Matrix& around);
    HotSpotDefinition readHotSpot(const pugi::xml_node& rect);
    // The exported symbol that a <use> places; none for a <use> of other shared drawing.
    std::optional<std::size_t> placedSymbol(const pugi::xml_node& use);
    void checkNoInstanceInside(const pugi::xml_node& drawing);
    FrameRange readFrameRange(const pugi::xml_node& element, int limit);
    int readFrameCount(const pugi::xml_node& symbol);
    void readStops(SymbolDefinition& symbol);
    void readFrameRate(SymbolDefinition& symbol);
    void checkPlacements();
    void checkPictureSizes() const;
    std::size_t buildSize(std::size_t symbol, std::vector<std::size_t>& sizes, std::vector<int>& state);

    // A length attribute that must read; 0 when absent.
    double lengthOf(const pugi::xml_node& element, const char* name) const;
    static ChildFramesTimeline::Placement placementOf(const Matrix& matrix);
    static bool hiddenBy(const pugi::xml_node& element, bool displayCounts = true);

    // Blames the element that the parser's fault lies in, or the element left open.
    [[noreturn]] void failToParse(const pugi::xml_parse_result& parsed) const;
    [[noreturn]] void fail(const pugi::xml_node& element, std::string_view attribute, const std::string& message) const;
    [[noreturn]] void failAt(std::ptrdiff_t offset, const std::string& element, const std::string& message) const;
    int lineAt(std::ptrdiff_t offset) const;

    MovieDocument& document_;
    std::string_view text_;
};

}  // namespace runtime
