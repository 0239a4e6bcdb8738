// The saved attributes of an open dialogue: the line shown and the line keys still queued.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

#define ZORVI_DIALOG_ATTRIBUTES(ATTRIBUTE)                                     \
    ATTRIBUTE(ACTIVE_LINE, activeLine, std::optional<std::string>, "String", ) \
    ATTRIBUTE(LINES, lines, runtime::ListPtr, "Array", )

TAVIK_STATE_CLASS(DialogAttributes, ZORVI_DIALOG_ATTRIBUTES)

}  // namespace zorvi::model
