// The localised lines of the game: per language, a table from line key to text, read from the
// language's YAML file, and which language is active. Only the active name and the names of the
// loaded languages are saved; the tables are read again at every start.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zorvi/model/LanguageAttributes.h"

namespace zorvi::model {

class Language : public LanguageAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Language";
    // What getText gives for a key the active language lacks.
    static inline const std::string UNDEFINED_LINE = "%UNDEFINED%";

    // Reads a language file (a YAML mapping from key patterns to texts) into a fresh table under name,
    // replacing an earlier one, and appends name to names, without a change event, unless it is there.
    // A number or a Boolean is stored as its text form and an empty value as no text. A file that is
    // no YAML mapping is a FormatError.
    void addLanguage(const std::string& name, std::string_view data);
    // Makes name the active language; an ArgumentError, leaving active as it was, unless names holds it.
    void setDefaultLanguage(const std::string& name);
    // The active language's text of the key; UNDEFINED_LINE without one, the empty text for an entry
    // without text. A StateError while no language is active.
    std::string getText(const std::string& line) const;
    // Whether the active language has the key exactly (case and blanks count); false while no language
    // is active or its file has not been added.
    bool lineExists(const std::string& line) const;

    // Whether one expansion of the key pattern is the concrete key.
    static bool linesMatch(const std::string& regexLine, const std::string& concreteLine);
    // The concrete keys of a key pattern, in which each {a|b|...} group stands for one of its
    // alternatives; the first group's alternatives change fastest. A group runs to the next brace of
    // either kind, so a second "{" starts a new group and a stray "}" vanishes; "|" outside a group is
    // an ordinary character.
    static std::vector<std::string> getLineCombinations(const std::string& pattern);

private:
    using LineTable = std::map<std::string, std::optional<std::string>>;

    const LineTable* activeTable() const;

    std::map<std::string, LineTable> lineTables_;
};

using LanguagePtr = std::shared_ptr<Language>;

}  // namespace zorvi::model
