/*
 * Works through a queue of scene movies, one at a time, and turns the children of each root into
 * model objects made in the given context. parse takes one entry off both queues, waits for the
 * movie, has it read and calls itself for the next, so scenes_ keeps the order of the lists.
 * COMPLETE goes out after the last movie; if the context has gone by the time a movie is loaded,
 * the chain ends without it.
 */
#include "zorvi/gameplay/SceneParser.h"

#include "runtime/core/Errors.h"
#include "runtime/movie/Loader.h"
#include "zorvi/gameplay/EmbeddedMovie.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::gameplay {

namespace {

const std::string HOT_SPOT_CLASS = "HotSpot";

// Copies the listed attributes, in list order, from the child's properties of the same names, through the
// model's evented setters; those in skipped are set by the caller.
void copyAttributes(Tavik::ManagedObject& model, const std::vector<std::string>& attributes,
                    const runtime::DisplayObject& child, const std::string& skipped) {
    for (const std::string& attribute : attributes) {
        if (attribute != skipped) model.setAttribute(attribute, child.property(attribute));
    }
}

}  // namespace

SceneParser::SceneParser(std::vector<SceneMovieClass> sceneSwfClasses, std::vector<std::string> sceneNames,
                         Tavik::ManagedObjectContextPtr context)
    : sceneSwfClasses_(sceneSwfClasses.begin(), sceneSwfClasses.end()),
      sceneNames_(sceneNames.begin(), sceneNames.end()),
      context_(std::move(context)) {
    if (sceneSwfClasses_.empty()) throw runtime::ArgumentError("At least one scene has to exist.");
    // With fewer names than movies, parse would in the end take the front of an empty queue.
    if (sceneSwfClasses_.size() != sceneNames_.size()) {
        throw runtime::ArgumentError("For each swf class, scene name must be defined");
    }
}

void SceneParser::parse() {
    if (sceneSwfClasses_.empty()) return;
    // Both entries leave their queues before loading starts, so an empty queue in the callback
    // means that this movie was the last.
    SceneMovieClass movieClass = std::move(sceneSwfClasses_.front());
    sceneSwfClasses_.pop_front();
    std::string sceneName = std::move(sceneNames_.front());
    sceneNames_.pop_front();

    // Held as a member, because parse may return while the movie is still loading.
    loadingMovie_ = movieClass();
    EmbeddedMovie::whenLoaded(*loadingMovie_, [this, sceneName](const runtime::Loader& loader) {
        auto context = context_.lock();
        if (!context) return;
        read(*context, sceneName, loader);
        if (sceneSwfClasses_.empty()) {
            loadingMovie_ = nullptr;
            runtime::Event complete(COMPLETE);
            dispatchEvent(complete);
        } else {
            parse();
        }
    });
}

void SceneParser::read(Tavik::ManagedObjectContext& context, const std::string& sceneName, const runtime::Loader& loader) {
    auto scene = context.createManagedObject<model::Scene>();
    scene->name(sceneName);
    scene->width(loader.stageWidth());
    scene->height(loader.stageHeight());
    scene->loaded(false);
    scenes_.push_back(scene);

    const runtime::MovieClip& root = *loader.content();
    for (int index = 0; index < root.numChildren(); ++index) {
        const runtime::DisplayObjectPtr child = root.getChildAt(index);
        if (child->className() == HOT_SPOT_CLASS) readHotSpot(context, *scene, *child);
        else readSceneObject(context, *scene, sceneName, *child);
    }
}

void SceneParser::readHotSpot(Tavik::ManagedObjectContext& context, model::Scene& scene, runtime::DisplayObject& child) {
    auto hotSpot = context.createManagedObject<model::HotSpot>();
    // The turn is noted before it is set to 0, and the copy leaves it out, since it would
    // overwrite the noted value with that 0.
    hotSpot->rotation(child.rotation());
    // Unturned, the child's extent is the area's own size.
    child.setRotation(0);
    copyAttributes(*hotSpot, model::HotSpot::ATTRIBUTES, child, model::HotSpot::ATTRIBUTE_ROTATION);
    scene.hotSpots()->push(hotSpot);
    scene.childrenOrder()->push(hotSpot->contextId());
}

void SceneParser::readSceneObject(Tavik::ManagedObjectContext& context, model::Scene& scene, const std::string& sceneName,
                                  runtime::DisplayObject& child) {
    auto sceneObject = context.createManagedObject<model::SceneObject>();
    // In a scene "kitchen", a child of class "Lamp" gets the key "kitchenLamp". The copy skips
    // this attribute, as the value is composed here and not read from the child.
    sceneObject->asset(sceneName + child.className());
    copyAttributes(*sceneObject, model::SceneObject::ATTRIBUTES, child, model::SceneObject::ATTRIBUTE_ASSET);
    scene.objects()->push(sceneObject);
    scene.childrenOrder()->push(sceneObject->contextId());
}

}  // namespace zorvi::gameplay
