// The saved attributes of the localised lines: the active language ("" until one is chosen) and the
// names of the languages loaded, in the order first added. The line tables are not saved.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

#define ZORVI_LANGUAGE_ATTRIBUTES(ATTRIBUTE)                           \
    ATTRIBUTE(ACTIVE, active, std::optional<std::string>, "String", "") \
    ATTRIBUTE(NAMES, names, runtime::ListPtr, "Array", )

TAVIK_STATE_CLASS(LanguageAttributes, ZORVI_LANGUAGE_ATTRIBUTES)

}  // namespace zorvi::model
