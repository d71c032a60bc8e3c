// Items shared out among threads: each is done once, by a worker made on its own thread, and
// the progress ends at the whole.
#include "platform/ParallelItems.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace zelvin {
namespace {

TEST(ParallelItemsTest, EveryItemIsDoneOnceByAWorkerOfItsOwnThread) {
    struct Case {
        int count;
        int jobs;
    };
    for (const Case c : {Case{0, 1}, Case{1, 15}, Case{5, 1}, Case{7, 3}, Case{100, 15}, Case{40, 64}}) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.jobs << " jobs");
        std::vector<std::atomic<int>> times(static_cast<std::size_t>(c.count));
        // Thread identities can be reused once a thread ends; a token set on the thread cannot.
        static thread_local int token = 0;
        std::atomic<int> made{0};
        std::atomic<int> wrongThread{0};
        const int threads = ParallelItems::Run(c.count, c.jobs, [&]() -> ParallelItems::Worker {
            if (token != 0)
                ++wrongThread; // a second worker on one thread
            const int mine = ++made + 1000 * c.count;
            token = mine;
            return [&, mine](int item) {
                if (token != mine)
                    ++wrongThread;
                ++times[static_cast<std::size_t>(item)];
                return 1;
            };
        });
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(times[static_cast<std::size_t>(i)].load(), 1) << "item " << i;
        EXPECT_EQ(wrongThread.load(), 0);
        EXPECT_GE(threads, 1);
        EXPECT_LE(threads, std::max(1, std::min(c.jobs, c.count)));
        EXPECT_EQ(made.load(), threads);
        token = 0; // the calling thread is one of them
    }
}

TEST(ParallelItemsTest, ProgressRisesToTheUnitsOfAllItems) {
    std::vector<int> seen;
    std::mutex mutex;
    std::atomic<int> calling{0};
    bool overlapped = false;
    // Item i is worth i units: 0 + 1 + ... + 49.
    ParallelItems::Run(
        50, 4, [] { return ParallelItems::Worker([](int item) { return item; }); },
        [&](int done) {
            if (calling++ > 0)
                overlapped = true;
            {
                std::lock_guard<std::mutex> lock(mutex);
                seen.push_back(done);
            }
            --calling;
        });
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(seen.back(), 49 * 50 / 2);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]);
}

} // namespace
} // namespace zelvin
