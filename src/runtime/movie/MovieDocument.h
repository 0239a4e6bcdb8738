// A movie file read once: its stage size, its exported symbols in document order and the children of its
// root clip, with the XML kept for drawing the symbols' pictures.
//
// Documents are cached by content, so that every load of a file after the first costs a look-up; a
// document lives as long as the program or the clips made from it. Runtime-internal.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/movie/ArtGeometry.h"
#include "runtime/movie/SymbolDefinition.h"

namespace runtime {

class SvgWriter;

// A <rect class="HotSpot">: registration point at its corner, unturned size, placement from its transform.
struct HotSpotDefinition {
    std::string name;
    ChildFramesTimeline::Placement placement;
    double width = 0;
    double height = 0;
    bool visible = true;
};

class MovieDocument {
public:
    using RootChild = std::variant<InstanceDefinition, HotSpotDefinition>;

    // The cached document of these bytes, read on first use; a FormatError naming the file, the element
    // and the line when the movie is broken.
    static std::shared_ptr<const MovieDocument> load(const std::string& fileName, const std::uint8_t* data, std::size_t size);
    // Reads without the cache (for readers of untrusted bytes).
    static std::shared_ptr<const MovieDocument> read(const std::string& fileName, const std::uint8_t* data, std::size_t size);

    const std::string& fileName() const { return fileName_; }
    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    const std::vector<std::unique_ptr<SymbolDefinition>>& symbols() const { return symbols_; }
    // By the name the symbol table lists; null when the movie has no such symbol.
    const SymbolDefinition* findSymbol(std::string_view listedName) const;
    const std::vector<RootChild>& rootChildren() const { return rootChildren_; }

    const ElementsById& elements() const { return elements_; }
    // Writes a <defs> with the shared paint (gradients, patterns, masks, groups used by <use>) that the
    // drawn elements refer to, directly or through one another, and the document's style sheets.
    void writeSharedPaint(SvgWriter& writer, const std::vector<pugi::xml_node>& drawn) const;

private:
    friend class MovieReader;
    explicit MovieDocument(std::string fileName) : fileName_(std::move(fileName)) {}

    std::string fileName_;
    pugi::xml_document xml_;
    double stageWidth_ = 0;
    double stageHeight_ = 0;
    std::vector<std::unique_ptr<SymbolDefinition>> symbols_;
    std::unordered_map<std::string_view, std::size_t> symbolIndex_;
    std::vector<RootChild> rootChildren_;
    ElementsById elements_;
    std::vector<pugi::xml_node> styleSheets_;
};

}  // namespace runtime
