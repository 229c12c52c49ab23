// Work of the load that touches no widget and no table (values of rows, texts of labels, reduced
// series) spread over the processor's cores: the window thread takes part and waits until all of it
// is done, so nothing else runs in between and the model stays as it is meanwhile.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qel::load {

// Threads that share such work, this one included. The processor count is asked once: the system
// reads it afresh on every question.
inline size_t WorkerCount()
{
    static const size_t count = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<size_t>(cores == 0 ? 1 : cores, 1, 8);
    }();
    return count;
}

// Calls Work(Begin, End) for consecutive ranges of at most Grain items that together cover
// [0, Count) once, on up to WorkerCount() threads; returns when every range is done. Work must be safe
// to run for different ranges at once. The first exception thrown by Work is thrown here, after all
// threads have stopped (the ranges not yet begun are then skipped).
template <class TWork> void ForEachRange(size_t Count, size_t Grain, TWork &&Work)
{
    if (Count == 0)
        return;
    Grain = std::max<size_t>(Grain, 1);
    const size_t ranges = (Count + Grain - 1) / Grain;
    const size_t threads = std::min(WorkerCount(), ranges);
    if (threads <= 1) {
        for (size_t begin = 0; begin < Count; begin += Grain)
            Work(begin, std::min(Count, begin + Grain));
        return;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto run = [&] {
        try {
            for (size_t r = next++; r < ranges && !failed; r = next++)
                Work(r * Grain, std::min(Count, (r + 1) * Grain));
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(run);
    run();
    for (std::thread &h : helpers)
        h.join();
    if (failure)
        std::rethrow_exception(failure);
}

// Calls Work(i) for each i in [0, Count), Grain items at a time, as ForEachRange.
template <class TWork> void ForEachItem(size_t Count, size_t Grain, TWork &&Work)
{
    ForEachRange(Count, Grain, [&Work](size_t Begin, size_t End) {
        for (size_t i = Begin; i < End; ++i)
            Work(i);
    });
}

// Work started on a thread of its own while this thread goes on with other steps: Wait() returns when
// it is done and throws what it threw. The work is waited for also when the owner ends by an error, so
// nothing it reads may go away before. It must not touch widgets or tables.
class TBackgroundWork
{
  public:
    template <class TWork>
    explicit TBackgroundWork(TWork &&Work)
        : FThread([this, work = std::forward<TWork>(Work)]() mutable {
              try {
                  work();
              } catch (...) {
                  FFailure = std::current_exception();
              }
          })
    {
    }
    ~TBackgroundWork()
    {
        if (FThread.joinable())
            FThread.join();
    }
    TBackgroundWork(const TBackgroundWork &) = delete;
    TBackgroundWork &operator=(const TBackgroundWork &) = delete;
    void Wait()
    {
        if (FThread.joinable())
            FThread.join();
        if (FFailure)
            std::rethrow_exception(std::exchange(FFailure, nullptr));
    }

  private:
    std::exception_ptr FFailure; // set by the thread, read after the join
    std::thread FThread;
};

} // namespace qel::load
