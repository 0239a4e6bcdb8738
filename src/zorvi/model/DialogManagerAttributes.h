// The saved attributes of the dialogue queue: the open dialogue, none while nothing is queued or shown.
#pragma once

#include "Tavik/StateClass.h"
#include "zorvi/model/Dialog.h"

namespace zorvi::model {

#define ZORVI_DIALOG_MANAGER_ATTRIBUTES(ATTRIBUTE) \
    ATTRIBUTE(ACTIVE_DIALOG, activeDialog, std::shared_ptr<Dialog>, "zorvi.model.Dialog", )

TAVIK_STATE_CLASS(DialogManagerAttributes, ZORVI_DIALOG_MANAGER_ATTRIBUTES)

}  // namespace zorvi::model
