// Counts every heap allocation of this test program, to show that the ten simulated days of a
// temperature run allocate nothing.
#include "EngineTestSupport.h"
#include "engine/RunObserver.h"
#include "engine/RunResult.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"
#include "platform/SlowDrawPause.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

namespace {
std::atomic<long> gAllocations{0};

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return CountedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace zelvin {
namespace {

// Notes the allocation count when the first day of the run starts and when the last hour of
// the last day is reached.
class MarkingObserver final : public RunObserver {
  public:
    long atFirstDay = -1;
    long atLastHour = -1;

    void DayStarted(TempField&, int day) override {
        if (day == 1)
            atFirstDay = gAllocations.load();
    }
    void HourReached(TempField&, int day, int hour) override {
        if (day == 10 && hour == 23)
            atLastHour = gAllocations.load();
    }
};

TEST(RunAllocation, TheTenDaysAllocateNothing) {
    for (int divisions : {12, 199}) {
        auto field = test::MakeDocumentField();
        test::AddTestLayer(*field, 100, 340, divisions, test::kBrick);
        test::AddTestLayer(*field, 340, 360, 1, test::kMortar);
        field->solarHourly[12] = 700.0f;
        field->slowDraw = true;
        field->CloseDay();
        const PauseHook oldPause = SetPauseHook([](int) {});
        ScopedMessageRecorder quiet;
        MarkingObserver marks;
        RunContext context;
        context.observer = &marks;
        context.conditions = StoredConditions(*field);
        context.conditions->airConditionedRoom = true;
        context.conditions->verdictCityName = "一个名字很长的示例城市，长得足以不放进小字符串";
        const long before = gAllocations.load();
        const RunResult result = field->Calculate(DesignSection::AsEntered(field->layerSet), context);
        SetPauseHook(oldPause);
        ASSERT_TRUE(result.accepted);
        ASSERT_GE(marks.atFirstDay, before);
        // From the first step of the first day to the last hour of the last day.
        EXPECT_EQ(marks.atLastHour, marks.atFirstDay) << "divisions " << divisions;
        EXPECT_TRUE(quiet.messages().empty());
    }
}

} // namespace
} // namespace zelvin
