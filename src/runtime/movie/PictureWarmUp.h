// Rasterises the pictures of a display tree ahead of showing it, on a worker thread: each finished raster
// is handed to the main thread, which puts it into the raster cache, so that the first frame that shows
// the tree paints it from the cache. Meant for what the player can reach next (a scene while the one
// before fades out), never for the whole game.
//
// Only pictures that the tree shows now are warmed: visible ones, on their clips' current frames, small
// enough for a raster of their own. What it holds, queued or drawn and not yet handed over, stays within
// half the cache's budget, so that warming what comes next leaves room for what is on the screen; a
// picture beyond that is rasterised when it is first shown, as without a warm-up.
//
// The hosts install one for as long as they live. On a real clock a raster is handed over as soon as the
// worker has drawn it. A virtual clock cannot wait for a thread, so there the hand-over is paced in frame
// ticks instead: what was asked for reaches the cache on the given tick after the request, the worker
// waited for if it is not done by then, so that a headless run goes the same way every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Matrix.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class RasterCache;

class PictureWarmUp {
public:
    static constexpr const char* SERVICE_NAME = "picture warm-up";

    // What one warm() asked for: the rasters queued then, and those it needs that an earlier one queued.
    struct Batch {
        // The last job it waits for; 0 when it needs none.
        std::uint64_t lastJob = 0;
    };

    // The cache is the renderer's; the scheduler's main loop hands the rasters over as soon as they are
    // drawn, or, given handOverTicks, on that many frame ticks after each request.
    PictureWarmUp(RasterCache& cache, Scheduler& scheduler, std::optional<int> handOverTicks = {});
    // Stops the worker after the picture it is drawing; rasters not yet handed over are dropped.
    ~PictureWarmUp();
    PictureWarmUp(const PictureWarmUp&) = delete;
    PictureWarmUp& operator=(const PictureWarmUp&) = delete;

    // The one the host installed (a StateError when none is), and whether there is one.
    static PictureWarmUp& current();
    static bool hasCurrent();

    // Queues every picture of root's tree that the cache lacks, as root will be shown: with rootTransform
    // as the transform from root's own space to the screen (on the stage: root's concatenated matrix).
    Batch warm(const DisplayObject& root, const Matrix& rootTransform);
    // The same with the installed warm-up; nothing asked for, and a batch that waits for nothing, when none
    // is installed.
    static Batch warmIfInstalled(const DisplayObject& root, const Matrix& rootTransform);
    // Whether every raster the batch waits for has reached the cache (or was dropped); main thread.
    bool handedOver(const Batch& batch) const { return batch.lastJob <= handedOverJob_; }
    // Runs then once the installed warm-up has handed the batch over, or once maxFrames frame intervals
    // have passed, whichever comes first: at once when it already has, or when none is installed. What
    // then holds is kept until it runs.
    static void whenHandedOver(const Batch& batch, int maxFrames, std::function<void()> then);
    // Pictures queued or being drawn, or drawn and not yet handed over, and their bytes; main thread.
    std::size_t pending() const;
    std::size_t pendingBytes() const { return heldBytes_; }
    // Blocks until the worker has drawn everything queued. On a real clock the rasters reach the cache at
    // the scheduler's next turn, on a virtual one on their tick. For tests and benchmarks.
    void waitUntilDrawn();

private:
    struct Handover;
    struct Worker;
    // On a virtual clock: the last job asked for on a frame tick, by the tick's number.
    struct Request {
        std::uint64_t frame;
        std::uint64_t lastJob;
    };

    void collect(const DisplayObject& object, const Matrix& world, Batch& batch);
    // Puts what the worker has drawn, up to and including job lastJob, into the cache; main thread.
    void handOver(std::uint64_t lastJob);
    // On a virtual clock's frame tick: hands over what was asked for handOverTicks ticks ago or before.
    void handOverDue();

    RasterCache& cache_;
    Scheduler& scheduler_;
    std::optional<int> handOverTicks_;
    FrameListenerId frameListener_;
    // The main thread's side, which posted hand-overs reach; emptied when the warm-up goes.
    std::shared_ptr<Handover> handover_;
    std::uint64_t nextJob_ = 1;
    std::uint64_t handedOverJob_ = 0;
    std::size_t heldBytes_ = 0;
    std::deque<Request> requests_;
    // The thread and what it shares with the main thread.
    std::unique_ptr<Worker> worker_;
};

}  // namespace runtime
