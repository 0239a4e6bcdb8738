/*
 * Registers the state classes with the type registry, each under its own TYPE_NAME. A string
 * already present is skipped, so a repeated call changes nothing.
 */
#include "zorvi/model/ModelTypes.h"

#include "Tavik/TypeRegistry.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Language.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::model {

namespace {

template <class StateClass>
void registerOnce() {
    if (!Tavik::TypeRegistry::has(StateClass::TYPE_NAME)) Tavik::TypeRegistry::add<StateClass>(StateClass::TYPE_NAME);
}

// The fold over the comma runs registerOnce for the classes from left to right.
template <class... StateClass>
void registerEach() {
    (registerOnce<StateClass>(), ...);
}

}  // namespace

void ModelTypes::registerAll() {
    registerEach<DialogManager, Inventory, Language, SceneNavigator, Dialog, Item, Scene, SceneObject, HotSpot>();
}

}  // namespace zorvi::model
