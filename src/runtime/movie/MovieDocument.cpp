/*
 * Hands out documents, cached by content or read afresh, and picks from a document the shared
 * paint that a drawing needs. MovieReader fills a document in before it is returned as const, so
 * later users only read it. For the paint, ids are followed from the drawn elements through one
 * reference after another until none is left, and the holders found are written together.
 */
#include "runtime/movie/MovieDocument.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "runtime/movie/MovieReader.h"
#include "runtime/movie/SvgNamespaces.h"
#include "runtime/movie/SvgValues.h"
#include "runtime/movie/SvgWriter.h"

namespace runtime {

namespace {

// Every id that an attribute value refers to: "#id" of a link, "url(#id)" anywhere in it.
void collectReferences(const pugi::xml_node& element, std::vector<std::string_view>& into) {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        std::string_view value = attribute.value();
        const std::string_view name = attribute.name();
        if (name == "href" || name == "xlink:href") {
            if (auto id = SvgValues::reference(value); !id.empty()) into.push_back(id);
            continue;
        }
        // One value may hold several references, so the search goes on after each "url(". A
        // reference without a closing bracket ends it.
        for (std::size_t at = value.find("url("); at != std::string_view::npos; at = value.find("url(", at + 4)) {
            const std::size_t close = value.find(')', at);
            if (close == std::string_view::npos) break;
            if (auto id = SvgValues::reference(value.substr(at, close - at + 1)); !id.empty()) into.push_back(id);
        }
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) collectReferences(child, into);
    }
}

// An element counts as within itself. Nodes compare by identity, so an equal-looking element
// elsewhere does not match.
bool isWithin(const pugi::xml_node& element, const std::vector<pugi::xml_node>& holders) {
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (std::find(holders.begin(), holders.end(), node) != holders.end()) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<const MovieDocument> MovieDocument::load(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const MovieDocument>> cache;
    // By content alone, so that a reader given only the bytes finds the document too.
    std::string key(reinterpret_cast<const char*>(data), size);
    // The lock stays held while the document is read, so a second thread asking for the same bytes
    // waits and then finds it. A failed read throws before the insertion and leaves no entry.
    std::lock_guard<std::mutex> lock(guard);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto document = read(fileName, data, size);
    cache.emplace(std::move(key), document);
    return document;
}

std::shared_ptr<const MovieDocument> MovieDocument::read(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
    // The constructor is private, which make_shared could not call.
    std::shared_ptr<MovieDocument> document(new MovieDocument(fileName));
    MovieReader::read(*document, data, size);
    return document;
}

const SymbolDefinition* MovieDocument::findSymbol(std::string_view listedName) const {
    auto found = symbolIndex_.find(listedName);
    return found == symbolIndex_.end() ? nullptr : symbols_[found->second].get();
}

void MovieDocument::writeSharedPaint(SvgWriter& writer, const std::vector<pugi::xml_node>& drawn) const {
    const pugi::xml_node root = xml_.document_element();
    std::vector<std::string_view> pending;
    for (const pugi::xml_node& element : drawn) collectReferences(element, pending);
    // Each referenced element is written whole with what holds it below <defs> (or the body), once.
    std::vector<pugi::xml_node> written;
    while (!pending.empty()) {
        const std::string_view id = pending.back();
        pending.pop_back();
        auto found = elements_.find(id);
        // An id that names nothing is passed over, and one inside the drawn elements is already
        // written with them.
        if (found == elements_.end() || isWithin(found->second, drawn)) continue;
        // Climbs to the ancestor just below the root or a top-level <defs>. For a gradient inside
        // a <g> in that <defs>, the <g> is taken whole, so that what the gradient inherits comes
        // along.
        pugi::xml_node holder = found->second;
        while (holder.parent() && holder.parent() != root &&
               !(SvgValues::localName(holder.parent()) == "defs" && holder.parent().parent() == root)) {
            holder = holder.parent();
        }
        // This also ends circles: when two elements refer to each other, the second visit finds
        // the first one written.
        if (isWithin(found->second, written)) continue;
        // A holder that takes in ones written before replaces them.
        std::erase_if(written, [&](const pugi::xml_node& earlier) { return isWithin(earlier, {holder}); });
        written.push_back(holder);
        // The whole holder gets written, so references from its other parts must be followed as
        // well.
        collectReferences(holder, pending);
    }
    writer.open("defs", {});
    // A sheet that lies inside something written or drawn would otherwise appear twice.
    for (const pugi::xml_node& sheet : styleSheets_) {
        if (!isWithin(sheet, written) && !isWithin(sheet, drawn)) writer.element(sheet);
    }
    for (const pugi::xml_node& holder : written) writer.element(holder);
    writer.close("defs");
}

}  // namespace runtime
