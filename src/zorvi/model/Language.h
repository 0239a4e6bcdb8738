// The localised lines of the game, one table from line key to text per language.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "zorvi/model/LanguageAttributes.h"

namespace zorvi::model {

class Language : public LanguageAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Language";

private:
    std::map<std::string, std::map<std::string, std::optional<std::string>>> _lineTables;
};

using LanguagePtr = std::shared_ptr<Language>;

}  // namespace zorvi::model
