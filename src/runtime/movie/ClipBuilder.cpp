/*
 * Turns the definitions of a read document into live display objects. A symbol is built depth
 * first: its pictures and nested instances are made once, and its frame lists then refer to them
 * by index, so one child object serves the frames that show it. The root is flatter, a plain clip
 * that takes its instances and hot spots as direct children in document order. The recursion has
 * no guard of its own and ends because MovieReader refuses a symbol that places itself.
 */
#include "runtime/movie/ClipBuilder.h"

#include "runtime/movie/HotSpotClip.h"
#include "runtime/movie/VectorPicture.h"

namespace runtime {

SymbolClipPtr ClipBuilder::symbol(const std::shared_ptr<const MovieDocument>& document, std::size_t symbol) {
    const SymbolDefinition& definition = *document->symbols()[symbol];
    auto clip = std::make_shared<SymbolClip>(definition.qualifiedName);
    std::vector<DisplayObjectPtr> pictures;
    for (const auto& art : definition.pictures) {
        // The aliasing constructor points at the art but shares ownership of the document, so a
        // picture that is still held keeps the XML behind it alive.
        pictures.push_back(std::make_shared<VectorPicture>(std::shared_ptr<const ArtRun>(document, art.get())));
    }
    std::vector<DisplayObjectPtr> instances;
    for (const InstanceDefinition& instance : definition.instances) {
        auto child = ClipBuilder::symbol(document, instance.symbol);
        place(*child, instance.name, instance.placement, instance.visible);
        instances.push_back(std::move(child));
    }
    auto timeline = std::make_shared<ChildFramesTimeline>();
    for (std::size_t frame = 0; frame < definition.frames.size(); ++frame) {
        std::vector<ChildFramesTimeline::Entry> entries;
        for (const SymbolDefinition::Entry& entry : definition.frames[frame]) {
            if (entry.kind == SymbolDefinition::Entry::Kind::Picture) {
                // Pictures carry no placement, since their position is part of the drawing.
                entries.push_back({pictures[entry.index], std::nullopt});
                continue;
            }
            const InstanceDefinition& instance = definition.instances[entry.index];
            std::optional<ChildFramesTimeline::Placement> keyed;
            // The loop counts frames from 0 and keys count from 1, hence the + 1: index 0 asks for
            // frame 1. An instance without keys goes in with no placement at all.
            if (!instance.keys.empty()) keyed = instance.keys.at(static_cast<int>(frame) + 1, instance.placement);
            entries.push_back({instances[entry.index], keyed});
        }
        timeline->addFrame(std::move(entries));
    }
    clip->setTimeline(std::move(timeline));
    if (definition.frameRate) clip->setFrameRate(*definition.frameRate);
    for (int stop : definition.stops) {
        // The script lives in the clip, so the clip outlives every call of it.
        clip->addFrameScript(stop, [stopped = clip.get()] { stopped->stop(); });
    }
    return clip;
}

MovieClipPtr ClipBuilder::root(const std::shared_ptr<const MovieDocument>& document) {
    auto root = std::make_shared<MovieClip>();
    for (const MovieDocument::RootChild& child : document->rootChildren()) {
        if (const auto* instance = std::get_if<InstanceDefinition>(&child)) {
            auto clip = symbol(document, instance->symbol);
            place(*clip, instance->name, instance->placement, instance->visible);
            root->addChild(clip);
        } else {
            const auto& hotSpot = std::get<HotSpotDefinition>(child);
            auto clip = std::make_shared<HotSpotClip>(hotSpot.width, hotSpot.height);
            place(*clip, hotSpot.name, hotSpot.placement, hotSpot.visible);
            root->addChild(clip);
        }
    }
    return root;
}

void ClipBuilder::place(DisplayObject& object, const std::string& name, const ChildFramesTimeline::Placement& placement, bool visible) {
    // An unnamed definition leaves the object's own name untouched.
    if (!name.empty()) object.setName(name);
    object.setX(placement.x);
    object.setY(placement.y);
    object.setScaleX(placement.scaleX);
    object.setScaleY(placement.scaleY);
    object.setRotation(placement.rotation);
    object.setAlpha(placement.alpha);
    object.setVisible(visible);
}

}  // namespace runtime
