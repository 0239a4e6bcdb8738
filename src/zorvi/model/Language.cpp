/*
 * Expands the key patterns of a language file into concrete keys and answers lookups in the active
 * language's table. All the work with braces is done on loading: addLanguage stores one entry per
 * expansion, so lineExists and getText are plain map lookups. The saved names and the unsaved
 * tables are separate state, joined by the language name.
 */
#include "zorvi/model/Language.h"

#include <algorithm>

#include "runtime/core/Errors.h"
#include "runtime/data/YamlReader.h"

namespace zorvi::model {

namespace {

// The pattern cut before and after every brace, each brace a piece of its own; empty pieces count.
std::vector<std::string> splitAtBraces(const std::string& pattern) {
    // Starting from one empty piece puts text first and last: "a{b|c}" gives "a", "{", "b|c", "}"
    // and "".
    std::vector<std::string> pieces(1);
    for (char c : pattern) {
        if (c == '{' || c == '}') {
            pieces.emplace_back(1, c);
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::vector<std::string> splitAtBars(const std::string& group) {
    std::vector<std::string> alternatives(1);
    for (char c : group) {
        if (c == '|') alternatives.emplace_back();
        else alternatives.back() += c;
    }
    return alternatives;
}

// Every expansion once with each alternative in turn: expansion i of the old list with alternative k
// lands at i + k * (old size).
void applyGroup(std::vector<std::string>& expansions, const std::vector<std::string>& alternatives) {
    // Empty only on the first call, since a list of alternatives holds at least one string, if
    // only the empty one.
    if (expansions.empty()) {
        expansions = alternatives;
        return;
    }
    std::vector<std::string> combined;
    combined.reserve(expansions.size() * alternatives.size());
    for (const auto& alternative : alternatives) {
        for (const auto& expansion : expansions) combined.push_back(expansion + alternative);
    }
    expansions = std::move(combined);
}

bool holdsName(const runtime::ListPtr& names, const std::string& name) {
    return names && std::find(names->begin(), names->end(), runtime::Value(name)) != names->end();
}

}  // namespace

// Text outside a group counts as a group of one: "x{a|b}{c|d}" grows from "x" to "xa", "xb" and
// then to "xac", "xbc", "xad", "xbd".
std::vector<std::string> Language::getLineCombinations(const std::string& pattern) {
    const std::vector<std::string> pieces = splitAtBraces(pattern);
    std::vector<std::string> expansions;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] == "{") {
            // A brace is never the last piece: the text after it, maybe empty, follows.
            applyGroup(expansions, splitAtBars(pieces[++i]));
        } else if (pieces[i] != "}") {
            applyGroup(expansions, {pieces[i]});
        }
    }
    return expansions;
}

bool Language::linesMatch(const std::string& regexLine, const std::string& concreteLine) {
    const std::vector<std::string> expansions = getLineCombinations(regexLine);
    return std::find(expansions.begin(), expansions.end(), concreteLine) != expansions.end();
}

void Language::addLanguage(const std::string& name, std::string_view data) {
    const runtime::RecordPtr entries = runtime::YamlReader::readMapping(data, name);
    LineTable table;
    for (const auto& [pattern, value] : *entries) {
        std::optional<std::string> text;
        if (!value.isNone()) text = value.toText();
        // The text is copied for each expansion. When two patterns yield the same key, the one
        // read later wins.
        for (auto& line : getLineCombinations(pattern)) table.insert_or_assign(std::move(line), text);
    }
    // Stored only once complete, so a file that fails to read leaves the earlier table in place.
    lineTables_.insert_or_assign(name, std::move(table));
    if (!names()) namesDirectUnsafe(std::make_shared<runtime::ValueList>());
    if (!holdsName(names(), name)) names()->push_back(runtime::Value(name));
}

void Language::setDefaultLanguage(const std::string& name) {
    // The check is against names, not the tables: after a restore a name can pass before its file
    // is added again, and until then getText gives UNDEFINED_LINE.
    if (!holdsName(names(), name)) throw runtime::ArgumentError("Language with name " + name + " does not exist.");
    active(name);
}

std::string Language::getText(const std::string& line) const {
    if (active().value_or("").empty()) throw runtime::StateError("Language is not set!");
    // A hit also proves that the table exists, which the next line relies on.
    if (!lineExists(line)) return UNDEFINED_LINE;
    return activeTable()->at(line).value_or("");
}

bool Language::lineExists(const std::string& line) const {
    const LineTable* table = activeTable();
    return table && table->contains(line);
}

const Language::LineTable* Language::activeTable() const {
    if (!active()) return nullptr;
    auto found = lineTables_.find(*active());
    return found == lineTables_.end() ? nullptr : &found->second;
}

}  // namespace zorvi::model
