#include "runtime/movie/PictureWarmUp.h"

#include <unordered_set>

#include "runtime/movie/ArtRun.h"
#include "runtime/movie/VectorPicture.h"

namespace runtime {

namespace {

struct KeyHash {
    std::size_t operator()(const RasterCache::Key& key) const {
        std::size_t hash = std::hash<const void*>()(key.owner);
        for (double value : {key.a, key.b, key.c, key.d}) hash = hash * 31 + std::hash<double>()(value);
        return (hash * 31 + std::hash<std::uint64_t>()(key.version)) * 31 + std::hash<std::uint64_t>()(key.part);
    }
};

}  // namespace

// Lives on in the hand-overs posted to the main thread, which find the cache gone once the warm-up is.
// Main thread only.
struct PictureWarmUp::Handover {
    RasterCache* cache;
    // Keys queued, drawn or in the scheduler's hands, so that a second warm-up queues them once.
    std::unordered_set<RasterCache::Key, KeyHash> keys;
};

PictureWarmUp::PictureWarmUp(RasterCache& cache, Scheduler& scheduler)
    : cache_(cache), scheduler_(scheduler), handover_(std::make_shared<Handover>(Handover{&cache, {}})) {}

PictureWarmUp::~PictureWarmUp() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    handover_->cache = nullptr;
}

void PictureWarmUp::warm(const DisplayObject& root, const Matrix& rootTransform) {
    collect(root, rootTransform);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queue_.empty() && !worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

std::size_t PictureWarmUp::pending() const { return handover_->keys.size(); }

void PictureWarmUp::waitUntilDrawn() {
    std::unique_lock<std::mutex> lock(mutex_);
    drawn_.wait(lock, [this] { return queue_.empty() && !drawing_; });
}

// The same walk as the painter's: visible objects, transforms composed from the root down.
void PictureWarmUp::collect(const DisplayObject& object, const Matrix& world) {
    if (!object.visible()) return;
    if (const auto* picture = dynamic_cast<const VectorPicture*>(&object)) {
        const auto content = picture->contentKey();
        const Matrix made = RasterCache::rasterLinear(world, picture->contentRasterizedUpright());
        const RasterCache::Key key = RasterCache::keyFor(content.owner, content.version, made, content.part);
        const Rectangle bounds = picture->paintedBounds();
        if (!bounds.isEmpty() && cache_.fitsWhole(made, bounds) && handover_->keys.count(key) == 0 && cache_.find(key) == nullptr) {
            handover_->keys.insert(key);
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({key, made, bounds, picture->art()->body(), picture->art()});
        }
    }
    if (const DisplayObject::ChildList* children = object.childList()) {
        for (const auto& child : *children) collect(*child, child->transformMatrix().concat(world));
    }
}

void PictureWarmUp::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            drawing_ = false;
            drawn_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            drawing_ = true;
        }
        std::optional<std::string> fault;
        RasterCache::Raster raster = RasterCache::rasterize(job.made, job.paintedBounds, [&](cairo_t* context) {
            fault = ArtRun::paint(context, job.paintedBounds, *job.body);
        });
        scheduler_.post([handover = handover_, key = job.key, raster = std::move(raster), fault = std::move(fault), art = std::move(job.art)]() mutable {
            handover->keys.erase(key);
            if (fault) {
                if (auto picture = art.lock()) picture->traceFault(*fault);
            }
            if (handover->cache != nullptr && handover->cache->find(key) == nullptr) handover->cache->insert(key, std::move(raster));
        });
    }
}

}  // namespace runtime
