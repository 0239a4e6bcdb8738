// Rasterises the pictures of a display tree ahead of showing it, on a worker thread: each finished raster
// is handed to the main thread (Scheduler::post), which puts it into the raster cache, so that the first
// frame that shows the tree paints it from the cache. Meant for what the player can reach next (the
// scenes one move away), never for the whole game.
//
// Only pictures that the tree shows now are warmed: visible ones, on their clips' current frames, small
// enough for a raster of their own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Matrix.h"
#include "runtime/render/RasterCache.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class ArtRun;

class PictureWarmUp {
public:
    static constexpr const char* SERVICE_NAME = "picture warm-up";

    // The cache is the renderer's; the scheduler's main loop hands the rasters over.
    PictureWarmUp(RasterCache& cache, Scheduler& scheduler);
    // Stops the worker after the picture it is drawing; rasters not yet handed over are dropped.
    ~PictureWarmUp();
    PictureWarmUp(const PictureWarmUp&) = delete;
    PictureWarmUp& operator=(const PictureWarmUp&) = delete;

    // Queues every picture of root's tree that the cache lacks, as root will be shown: with rootTransform
    // as the transform from root's own space to the screen (on the stage: root's concatenated matrix).
    void warm(const DisplayObject& root, const Matrix& rootTransform);
    // Pictures queued or being drawn, or drawn and not yet handed over; main thread.
    std::size_t pending() const;
    // Blocks until the worker has drawn everything queued; the rasters still reach the cache at the
    // scheduler's next turn. For tests and benchmarks.
    void waitUntilDrawn();

private:
    struct Job {
        RasterCache::Key key;
        // The linear transform the raster is made with.
        Matrix made;
        Rectangle paintedBounds;
        std::shared_ptr<const std::string> body;
        // For tracing a fault on the main thread; the worker never touches it.
        std::weak_ptr<const ArtRun> art;
    };
    struct Handover;

    void collect(const DisplayObject& object, const Matrix& world);
    void work();

    RasterCache& cache_;
    Scheduler& scheduler_;
    // What posted hand-overs reach; emptied when the warm-up goes.
    std::shared_ptr<Handover> handover_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drawn_;
    std::deque<Job> queue_;
    bool drawing_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace runtime
