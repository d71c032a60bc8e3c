#include "platform/SlowDrawPause.h"

#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace zelvin {
namespace {

TEST(SlowDrawPauseTest, WaitsAtLeastTheTimeAndPresentsMeanwhile) {
    RecordingSurface surface;
    const auto start = std::chrono::steady_clock::now();
    SlowDrawPause(50, &surface);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_GE(surface.presentCount(), 2) << "at the start and while waiting";
}

TEST(SlowDrawPauseTest, WorksWithoutASurfaceAndForNothing) {
    const auto start = std::chrono::steady_clock::now();
    SlowDrawPause(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    RecordingSurface surface;
    SlowDrawPause(0, &surface);
    SlowDrawPause(-5, &surface);
    EXPECT_LE(surface.presentCount(), 2);
}

TEST(SlowDrawPauseTest, HookReplacesTheWait) {
    std::vector<int> pauses;
    PauseHook previous = SetPauseHook([&](int ms) { pauses.push_back(ms); });
    RecordingSurface surface;
    const auto start = std::chrono::steady_clock::now();
    SlowDrawPause(10000, &surface);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(pauses, (std::vector<int>{10000}));
    SetPauseHook(std::move(previous));
}

} // namespace
} // namespace zelvin
