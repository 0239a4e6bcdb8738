/*
 * Binds a scene to its view and turns pointer events on its children into dialogue and
 * descriptions. init builds the view, stacks the children and attaches the handlers; the handlers
 * then work only from the child's name, which is joined with the scene's name into line keys.
 * Which keys the active language holds decides whether a child reacts and what is said. The item
 * selected in the inventory changes both the spoken line and the hover text, and it is read afresh
 * on each event.
 */
#include "zorvi/model/Scene.h"

#include <algorithm>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/gameplay/DescriptionManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/ModelLists.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/SceneView.h"

namespace zorvi::model {

namespace {

const std::string DESCRIPTION_PREFIX = "description_";
const std::string DIALOG_PREFIX = "dialog_";
const std::string USE_ITEM_LINE = "description_useItem";

// On the television the inventory is a column beside the scene; this much of its width is taken off.
constexpr double TV_INVENTORY_SHARE = 0.9;

// The name of the view a pointer event reached: the view bears its child's name.
std::string nameOfTarget(const runtime::Event& event) {
    // currentTarget is the view that carries the listener, whichever nested part of it was hit.
    const auto* view = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    return view ? view->name() : std::string();
}

}  // namespace

// The language must be loaded and active by now, as the children's reactions are settled here by
// its lines; on the television the inventory's view must exist too, because its width is read.
void Scene::init(const std::shared_ptr<Game>& game) {
    game_ = game;
    double availableWidth = util::Screen::width();
    if (game->settings()->platform == gameplay::GameSettings::PLATFORM_TV) {
        availableWidth -= TV_INVENTORY_SHARE * game->inventory()->view()->backgroundWidth();
    }
    const view::base::SceneViewPtr sceneView = game->viewFactory()->createSceneView(*this, availableWidth);
    view_ = sceneView;
    game->keepView(*this, sceneView);

    const std::shared_ptr<Language>& language = game->language();
    // The handlers hold the scene weakly: they do not keep it alive, and an event after its end
    // does nothing.
    std::weak_ptr<Scene> self = std::static_pointer_cast<Scene>(shared_from_this());
    // Going upwards matters: putting a child at its position leaves the lower positions, already
    // filled, as they are.
    for (std::int32_t position = 0; position < childrenOrder()->length(); ++position) {
        const auto id = std::dynamic_pointer_cast<Tavik::ManagedObjectId>(childrenOrder()->objectAt(position));
        const Tavik::ManagedObjectPtr child = childById(id);
        if (!child) {
            throw runtime::StateError("Scene " + name().value_or("") + " has no child with identifier " +
                                      (id ? id->objectId() : std::string("none")) + ".");
        }
        // childById lets through only members of the two lists, so when this cast gives none the
        // next one holds the child.
        const auto object = std::dynamic_pointer_cast<SceneObject>(child);
        const auto hotSpot = std::dynamic_pointer_cast<HotSpot>(child);
        const runtime::MovieClipPtr childView = object ? object->view() : hotSpot->view();
        sceneView->setChildIndex(childView, position);

        const std::string childName = (object ? object->name() : hotSpot->name()).value_or("");
        // A child without a description takes no pointer input and gets no handlers, so its
        // dialogue lines cannot be reached by touch either.
        if (!language->lineExists(descriptionKey(childName))) {
            if (object) object->mouseEnabled(false);
            else hotSpot->mouseEnabled(false);
            continue;
        }
        childView->addEventListener(runtime::MouseEvent::MOUSE_UP, [self](runtime::Event& event) {
            if (auto scene = self.lock()) scene->onChildUp(nameOfTarget(event));
        });
        childView->addEventListener(runtime::MouseEvent::MOUSE_OVER, [self](runtime::Event& event) {
            if (auto scene = self.lock()) scene->onChildOver(nameOfTarget(event));
        });
        childView->addEventListener(runtime::MouseEvent::MOUSE_OUT, [self](runtime::Event&) {
            if (auto scene = self.lock()) scene->onChildOut();
        });
    }
}

std::shared_ptr<SceneObject> Scene::objectByName(const std::string& name) const {
    return firstNamed<SceneObject>(*objects(), name);
}

std::shared_ptr<HotSpot> Scene::hotSpotByName(const std::string& name) const { return firstNamed<HotSpot>(*hotSpots(), name); }

// Compares context identifiers, not addresses; a scene without an identifier equals nothing, not
// even itself.
bool Scene::equals(const std::shared_ptr<Scene>& other) const {
    return other && other->contextId() && contextId() && other->contextId()->equals(*contextId());
}

Tavik::ManagedObjectPtr Scene::childById(const Tavik::ManagedObjectIdPtr& id) const {
    const auto context = contextReference();
    if (!id || !context) return nullptr;
    const Tavik::ManagedObjectPtr child = context->getManagedObjectById(id);
    // The context can hold objects from outside this scene, so the child must also be in one of
    // its own lists.
    if (!child || (!objects()->contains(child) && !hotSpots()->contains(child))) return nullptr;
    return child;
}

// In scene "Cellar", a touch on "Door" looks for "dialog_Cellar_Door", or with "ItemKey" selected
// for "dialog_Cellar_Door_ItemKey". There is no falling back from the second key to the first. The
// item's bare name is used, without its quantity.
void Scene::onChildUp(const std::string& child) {
    const std::shared_ptr<Game> running = game();
    const std::string base = DIALOG_PREFIX + name().value_or("") + "_" + child;
    if (const ItemPtr selected = running->inventory()->selectedItem()) {
        queueLineOrSeries(base + "_" + selected->name().value_or(""));
    } else {
        queueLineOrSeries(base);
    }
    running->dialogManager()->showLines();
    // Replaces the hover text of the touched child, going by the selection as it stands after
    // showLines.
    updateDescription();
}

void Scene::onChildOver(const std::string& child) {
    const std::shared_ptr<Game> running = game();
    const std::string objectKey = descriptionKey(child);
    // init asked this of the language active then; another may be active by now.
    const bool described = running->language()->lineExists(objectKey);
    const ItemPtr selected = running->inventory()->selectedItem();
    bool ignored = false;
    if (selected) {
        // The list holds bare child names without the scene's, so an entry applies to children of
        // that name in whichever scene they are.
        const auto& proxies = running->settings()->itemIgnoreProxies;
        if (!proxies) runtime::Trace::write("Scene " + name().value_or("") + ": no itemIgnoreProxies set; no child is ignored.");
        else ignored = std::find(proxies->begin(), proxies->end(), child) != proxies->end();
    }
    // With an item selected, the use-item line is filled with the keys of item and child; an
    // ignored child shows its plain description as if nothing were selected.
    if (selected && !ignored) {
        if (described) {
            running->descriptionManager()->show(
                USE_ITEM_LINE, {{"item", selected->descriptionLine()}, {"object", objectKey}});
        }
    } else if (described) {
        running->descriptionManager()->show(objectKey);
    }
}

void Scene::onChildOut() { updateDescription(); }

// The resting state between hovers: the selected item's description, or none without a selection.
void Scene::updateDescription() {
    const std::shared_ptr<Game> running = game();
    if (const ItemPtr selected = running->inventory()->selectedItem()) {
        running->descriptionManager()->show(selected->descriptionLine());
    } else {
        running->descriptionManager()->hide();
    }
}

// The bare key takes precedence over a numbered series; with neither present nothing is queued.
void Scene::queueLineOrSeries(const std::string& key) const {
    const std::shared_ptr<Game> running = game();
    const std::shared_ptr<Language>& language = running->language();
    const DialogManagerPtr& dialogs = running->dialogManager();
    if (language->lineExists(key)) {
        dialogs->addLine(key);
        return;
    }
    // Counts from 1 and stops at the first gap: with "_1", "_2" and "_4" present, only the first
    // two are queued.
    for (int number = 1; language->lineExists(key + "_" + std::to_string(number)); ++number) {
        dialogs->addLine(key + "_" + std::to_string(number));
    }
}

std::string Scene::descriptionKey(const std::string& child) const {
    return DESCRIPTION_PREFIX + name().value_or("") + "_" + child;
}

// Throws before init and once the game has gone, so callers can use the result without a null
// check.
std::shared_ptr<Game> Scene::game() const {
    auto running = game_.lock();
    if (!running) throw runtime::StateError("Scene " + name().value_or("") + " is not bound to a running game.");
    return running;
}

}  // namespace zorvi::model
