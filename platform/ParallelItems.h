#pragma once
#include <functional>

namespace zelvin {

// Items 0 .. count-1 shared out one at a time among up to `jobs` threads, the calling thread
// being one of them. Thread start-up is slow next to a short item, so the threads start one
// another in a tree: the last one starts after about log2(jobs) start-ups, not after jobs.
class ParallelItems {
  public:
    // Does one item and returns how many units of progress it was worth; it must not throw.
    using Worker = std::function<int(int item)>;

    // makeWorker is called once on every thread, on that thread, and gives that thread's worker
    // (whatever state it holds is its own). progress, when given, is called with the units
    // done so far, at most every 100 ms while the items run and once at the end, one call at
    // a time. A thread that cannot be started leaves its items to the others. Returns the
    // number of threads that took part.
    static int Run(int count, int jobs, const std::function<Worker()>& makeWorker,
                   const std::function<void(int done)>& progress = {});
};

} // namespace zelvin
