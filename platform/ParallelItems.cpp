/*
 * Runs numbered items on a tree of threads that draw from one shared counter. Run clamps its
 * arguments, works as thread 0 itself and reports once more when the tree is done. The Pool lives
 * on Run's stack and holds references to the caller's functions, so no thread may outlast Work(0);
 * the joins in Work see to that.
 */
#include "platform/ParallelItems.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zelvin {

namespace {

class Pool {
  public:
    Pool(int count, int jobs, const std::function<ParallelItems::Worker()>& makeWorker,
         const std::function<void(int)>& progress)
        : count_(count), jobs_(jobs), makeWorker_(makeWorker), progress_(progress) {}

    // Thread `index` of the tree: starts its two children, then takes items until none are
    // left, then waits for its children.
    void Work(int index) {
        std::vector<std::thread> children;
        // With 7 jobs, thread 0 starts 1 and 2, thread 1 starts 3 and 4, and thread 2 starts 5 and
        // 6. If thread 1 cannot be started, 3 and 4 are missing too.
        for (int child = 2 * index + 1; child <= 2 * index + 2 && child < jobs_; ++child) {
            try {
                children.emplace_back([this, child] { Work(child); });
            } catch (const std::system_error&) {
                // No thread to be had: the ones running take this one's share.
            }
        }
        started_.fetch_add(1, std::memory_order_relaxed);
        const ParallelItems::Worker worker = makeWorker_();
        // The atomic increment gives each item to exactly one thread. The counter runs past
        // count_, once for each thread that finds nothing left.
        for (int item = next_++; item < count_; item = next_++) {
            const int units = worker(item);
            done_.fetch_add(units, std::memory_order_relaxed);
            if (progress_)
                Report(false);
        }
        for (std::thread& t : children)
            t.join();
    }

    void Finish() {
        if (progress_)
            Report(true);
    }

    int started() const { return started_.load(); }

  private:
    void Report(bool last) {
        // During the run a busy lock means skipping the report, so workers do not wait for one
        // another; the last report does wait for the lock, so the final total is delivered.
        std::unique_lock<std::mutex> lock(progressMutex_, std::defer_lock);
        if (last)
            lock.lock();
        else if (!lock.try_lock())
            return; // somebody is reporting already
        const auto now = std::chrono::steady_clock::now();
        if (!last && now - lastReport_ < std::chrono::milliseconds(100))
            return;
        lastReport_ = now;
        // Called under the lock on whichever thread got here, so progress must not assume the
        // calling thread.
        progress_(done_.load(std::memory_order_relaxed));
    }

    const int count_;
    const int jobs_;
    const std::function<ParallelItems::Worker()>& makeWorker_;
    const std::function<void(int)>& progress_;
    std::atomic<int> next_{0};
    std::atomic<int> done_{0};
    std::atomic<int> started_{0};
    std::mutex progressMutex_;
    std::chrono::steady_clock::time_point lastReport_{};
};

} // namespace

int ParallelItems::Run(int count, int jobs, const std::function<Worker()>& makeWorker,
                       const std::function<void(int done)>& progress) {
    // Three items with 8 jobs use 3 threads. With no items one thread still makes a worker, and
    // the final report gives 0.
    jobs = std::max(1, std::min(jobs, std::max(count, 1)));
    Pool pool(std::max(count, 0), jobs, makeWorker, progress);
    pool.Work(0);
    pool.Finish();
    return pool.started();
}

} // namespace zelvin
