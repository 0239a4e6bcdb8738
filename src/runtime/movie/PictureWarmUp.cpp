/*
 * Draws pictures on one worker thread and puts the rasters into the cache on the main thread. A
 * warm-up walks the tree and numbers the pictures it queues; the worker draws them in that order
 * and the hand-over takes them in the same order, so one number tells how far the work has come.
 * Without tick pacing the worker posts a hand-over after each picture; with it, a frame listener
 * hands over what has fallen due. The worker's mutex guards what both threads touch, while the
 * keys, the byte count and the requests belong to the main thread and have no lock.
 */
#include "runtime/movie/PictureWarmUp.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "runtime/core/Installed.h"
#include "runtime/movie/ArtRun.h"
#include "runtime/movie/VectorPicture.h"
#include "runtime/render/RasterCache.h"

namespace runtime {

// A posted hand-over locks this through a weak pointer and then tests warmUp, so one that runs
// after the warm-up has gone does nothing.
struct PictureWarmUp::Handover {
    PictureWarmUp* warmUp;
    // Keys queued, or drawn and not handed over, each with its job, so that a second warm-up queues them
    // once and waits for the same job.
    std::unordered_map<RasterCache::Key, std::uint64_t, RasterCache::KeyHash> keys;
};

// The mutex guards queue, drawn, lastDrawn and stopping. wake tells the thread of new jobs or of
// the end; drawnChanged tells a waiting main thread of progress.
struct PictureWarmUp::Worker {
    struct Job {
        std::uint64_t number;
        RasterCache::Key key;
        // The linear transform the raster is made with.
        Matrix made;
        Rectangle paintedBounds;
        // What collect() added to heldBytes_, carried along so that handOver() takes off the same
        // amount.
        std::size_t bytes;
        // Shared ownership keeps the text alive while the worker reads it, even if the picture
        // goes.
        std::shared_ptr<const std::string> body;
        // Checked and traced on the main thread only; the worker never touches it.
        std::weak_ptr<const ArtRun> art;
    };
    struct Drawn {
        Job job;
        RasterCache::Raster raster;
        std::optional<std::string> fault;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drawnChanged;
    std::deque<Job> queue;
    std::deque<Drawn> drawn;
    // The number of the last job drawn; jobs are drawn in their order.
    std::uint64_t lastDrawn = 0;
    bool stopping = false;
    std::thread thread;

    void run(Scheduler& scheduler, const std::weak_ptr<Handover>& handover, bool posts);
    // Waits until every job up to lastJob is drawn.
    void waitFor(std::uint64_t lastJob) {
        std::unique_lock<std::mutex> lock(mutex);
        // lastJob must be 0 or the number of a queued job, or the wait does not end. 0 returns at
        // once, even before the thread exists.
        drawnChanged.wait(lock, [&] { return lastDrawn >= lastJob; });
    }
};

PictureWarmUp::PictureWarmUp(RasterCache& cache, Scheduler& scheduler, std::optional<int> handOverTicks)
    : cache_(cache),
      scheduler_(scheduler),
      handOverTicks_(handOverTicks),
      handover_(std::make_shared<Handover>(Handover{this, {}})),
      worker_(std::make_unique<Worker>()) {
    if (handOverTicks_) frameListener_ = scheduler_.addFrameListener([this] { handOverDue(); });
    Installed<PictureWarmUp>::install(this);
}

PictureWarmUp::~PictureWarmUp() {
    Installed<PictureWarmUp>::uninstall(this);
    if (frameListener_) scheduler_.removeFrameListener(frameListener_);
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // Set under the mutex, so that the worker cannot miss it between testing its condition and
        // going to sleep.
        worker_->stopping = true;
        worker_->queue.clear();
    }
    worker_->wake.notify_all();
    // The thread works on *worker_ and scheduler_, so it must end before the members go. It was
    // never started if no picture was ever queued.
    if (worker_->thread.joinable()) worker_->thread.join();
    handover_->warmUp = nullptr;
}

PictureWarmUp& PictureWarmUp::current() { return Installed<PictureWarmUp>::current(); }

bool PictureWarmUp::hasCurrent() { return Installed<PictureWarmUp>::has(); }

PictureWarmUp::Batch PictureWarmUp::warmIfInstalled(const DisplayObject& root, const Matrix& rootTransform) {
    return hasCurrent() ? current().warm(root, rootTransform) : Batch{};
}

// Polls once per frame interval, counting maxFrames down. With 2, a batch that stays unfinished is
// checked now and after one interval, and then runs after the second one regardless. The installed
// warm-up is looked up anew each time, so its removal in between also lets then run.
void PictureWarmUp::whenHandedOver(const Batch& batch, int maxFrames, std::function<void()> then) {
    if (maxFrames <= 0 || !hasCurrent() || current().handedOver(batch)) {
        then();
        return;
    }
    Scheduler& scheduler = current().scheduler_;
    scheduler.after(scheduler.frameInterval(), [batch, maxFrames, then = std::move(then)]() mutable {
        whenHandedOver(batch, maxFrames - 1, std::move(then));
    });
}

PictureWarmUp::Batch PictureWarmUp::warm(const DisplayObject& root, const Matrix& rootTransform) {
    Batch batch;
    const std::uint64_t before = nextJob_;
    collect(root, rootTransform, batch);
    // Nothing new was queued, but the batch may still wait for jobs of an earlier warm-up, which
    // has its own request.
    if (nextJob_ == before) return batch;
    if (handOverTicks_) requests_.push_back({scheduler_.frameCount(), nextJob_ - 1});
    std::lock_guard<std::mutex> lock(worker_->mutex);
    if (!worker_->thread.joinable()) {
        // The raw worker pointer holds because the destructor joins the thread before worker_ is
        // released.
        worker_->thread = std::thread([worker = worker_.get(), &scheduler = scheduler_, handover = std::weak_ptr<Handover>(handover_),
                                       posts = !handOverTicks_] { worker->run(scheduler, handover, posts); });
    }
    worker_->wake.notify_one();
    return batch;
}

std::size_t PictureWarmUp::pending() const { return handover_->keys.size(); }

void PictureWarmUp::waitUntilDrawn() { worker_->waitFor(nextJob_ - 1); }

// The same walk as the painter's: visible objects, transforms composed from the root down.
void PictureWarmUp::collect(const DisplayObject& object, const Matrix& world, Batch& batch) {
    // Returns before the children, so a hidden container leaves out its whole subtree.
    if (!object.visible()) return;
    if (const auto* picture = dynamic_cast<const VectorPicture*>(&object)) {
        const auto content = picture->contentKey();
        const Matrix made = RasterCache::rasterLinear(world, picture->contentRasterizedUpright());
        const RasterCache::Key key = RasterCache::keyFor(content.owner, content.version, made, content.part);
        const Rectangle bounds = picture->paintedBounds();
        if (auto queued = handover_->keys.find(key); queued != handover_->keys.end()) {
            // The earlier job may have a lower number than one this batch already waits for: after
            // queuing job 7, meeting job 3 must leave 7.
            batch.lastJob = std::max(batch.lastJob, queued->second);
        } else if (!bounds.isEmpty() && cache_.fitsWhole(made, bounds) && cache_.find(key) == nullptr) {
            // Four bytes for each unit of the raster's area: 200 by 200 takes 160000. With a
            // budget of 8000000 and 3900000 held, that would pass the half of 4000000, so the
            // picture is left out of the batch, while a later one of 100 by 100 (40000) still
            // fits.
            const std::size_t bytes = static_cast<std::size_t>(RasterCache::areaOf(made, bounds).area()) * 4;
            if (heldBytes_ + bytes <= cache_.budget() / 2) {
                heldBytes_ += bytes;
                const std::uint64_t number = nextJob_++;
                handover_->keys.emplace(key, number);
                batch.lastJob = number;
                std::lock_guard<std::mutex> lock(worker_->mutex);
                worker_->queue.push_back(
                    {number, key, made, bounds, bytes, picture->art()->body(), picture->art()});
            }
        }
    }
    if (const DisplayObject::ChildList* children = object.childList()) {
        for (const auto& child : *children) collect(*child, child->transformMatrix().concat(world), batch);
    }
}

// The lock is held only to take a job and to store its result, not while drawing, so the main
// thread can queue and collect meanwhile.
void PictureWarmUp::Worker::run(Scheduler& scheduler, const std::weak_ptr<Handover>& handover, bool posts) {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        std::optional<std::string> fault;
        RasterCache::Raster raster = RasterCache::rasterize(
            job.made, job.paintedBounds,
            [&](cairo_t* context) { fault = ArtRun::paint(context, job.paintedBounds, *job.body); });
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The number and the raster change under one lock, so whoever returns from waitFor()
            // finds the raster in drawn.
            lastDrawn = job.number;
            drawn.push_back({std::move(job), std::move(raster), std::move(fault)});
        }
        drawnChanged.notify_all();
        if (posts) {
            // The hand-over holds the main thread's side weakly: the warm-up may be gone by its turn.
            scheduler.post([handover] {
                // The highest possible limit takes whatever is drawn by now, so a later post may
                // find nothing left and do nothing.
                if (auto side = handover.lock(); side && side->warmUp) side->warmUp->handOver(std::numeric_limits<std::uint64_t>::max());
            });
        }
    }
}

void PictureWarmUp::handOver(std::uint64_t lastJob) {
    std::deque<Worker::Drawn> ready;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // Numbers rise from front to back, so the first one above the limit ends the search: with
        // 4, 5 and 6 drawn and a limit of 5, 6 stays.
        while (!worker_->drawn.empty() && worker_->drawn.front().job.number <= lastJob) {
            ready.push_back(std::move(worker_->drawn.front()));
            worker_->drawn.pop_front();
        }
    }
    for (Worker::Drawn& done : ready) {
        // The key, the bytes and the job number are settled before the picture is checked;
        // otherwise a picture that has gone would keep its share of the budget, and batches could
        // wait on it.
        handover_->keys.erase(done.job.key);
        heldBytes_ -= done.job.bytes;
        handedOverJob_ = done.job.number;
        // A picture that went meanwhile is shown by no one.
        auto art = done.job.art.lock();
        if (!art) continue;
        if (done.fault) art->traceFault(*done.fault);
        // The cache may have gained this raster since collect() looked, so it is asked again.
        if (cache_.find(done.job.key) == nullptr) cache_.insert(done.job.key, std::move(done.raster));
    }
}

// With handOverTicks 3, a request made at frame 10 falls due at frame 13. Requests lie in frame
// order, so the first that is not due ends the loop, and of several due ones the last job covers
// the others.
void PictureWarmUp::handOverDue() {
    std::uint64_t lastJob = 0;
    const std::uint64_t frame = scheduler_.frameCount();
    while (!requests_.empty() && requests_.front().frame + static_cast<std::uint64_t>(*handOverTicks_) <= frame) {
        lastJob = requests_.front().lastJob;
        requests_.pop_front();
    }
    if (lastJob == 0) return;
    // Blocks the main thread if the worker is behind; without it, which rasters arrive on this
    // tick would depend on the thread's speed.
    worker_->waitFor(lastJob);
    handOver(lastJob);
}

}  // namespace runtime
