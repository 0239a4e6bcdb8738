// The saved attributes of the game root: its four parts and the shared records (key and value).
#pragma once

#include "Tavik/StateClass.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Language.h"
#include "zorvi/model/SceneNavigator.h"

namespace zorvi::model {

#define ZORVI_GAME_ATTRIBUTES(ATTRIBUTE)                                                                  \
    ATTRIBUTE(DIALOG_MANAGER, dialogManager, std::shared_ptr<DialogManager>, "zorvi.model.DialogManager", ) \
    ATTRIBUTE(INVENTORY, inventory, std::shared_ptr<Inventory>, "zorvi.model.Inventory", )                \
    ATTRIBUTE(SHARED_DATA, sharedData, runtime::ListPtr, "Array", )                                       \
    ATTRIBUTE(LANGUAGE, language, std::shared_ptr<Language>, "zorvi.model.Language", )                    \
    ATTRIBUTE(SCENE_NAVIGATOR, sceneNavigator, std::shared_ptr<SceneNavigator>, "zorvi.model.SceneNavigator", )

TAVIK_STATE_CLASS(GameAttributes, ZORVI_GAME_ATTRIBUTES)

}  // namespace zorvi::model
