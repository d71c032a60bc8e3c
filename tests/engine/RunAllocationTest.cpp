// Counts every heap allocation of this test program, to show that the ten simulated days of a
// temperature run allocate nothing.
#include "EngineTestSupport.h"
#include "engine/Verdict.h"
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

// A surface that draws nothing and notes the allocation count when the first day of the run
// starts (its first day text appears).
class MarkingSurface final : public DrawingSurface {
  public:
    long atFirstDay = -1;

    Pen SelectObject(const Pen& pen) override {
        Pen old = pen_;
        pen_ = pen;
        return old;
    }
    Brush SelectObject(const Brush& brush) override {
        Brush old = brush_;
        brush_ = brush;
        return old;
    }
    RasterOp SetROP2(RasterOp op) override { return op; }
    Colour SetTextColor(Colour colour) override { return colour; }
    void Rectangle(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view text) override {
        if (atFirstDay < 0 && text.starts_with(" 第 1 天 00 点"))
            atFirstDay = gAllocations.load();
    }

  private:
    Pen pen_{};
    Brush brush_{};
};

TEST(RunAllocation, TheTenDaysAllocateNothing) {
    for (int divisions : {12, 199}) {
        auto field = test::MakeDocumentField();
        test::AddTestLayer(*field, 100, 340, divisions, test::kBrick);
        test::AddTestLayer(*field, 340, 360, 1, test::kMortar);
        field->solarHourly[12] = 700.0f;
        field->slowDraw = 1;
        field->CloseDay();
        const PauseHook oldPause = SetPauseHook([](int) {});

        long atVerdict = -1;
        std::string verdict;
        const MessageHook oldHook = SetMessageHook([&](std::string_view text) {
            atVerdict = gAllocations.load();
            verdict.assign(text);
        });
        MarkingSurface surface;
        RunContext context;
        context.surface = &surface;
        context.conditions = StoredConditions(*field);
        context.conditions->airConditionedRoom = 1;
        context.conditions->verdictCityName = "一个名字很长的示例城市，长得足以不放进小字符串";
        const long before = gAllocations.load();
        const int result =
            field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context);
        SetMessageHook(oldHook);
        SetPauseHook(oldPause);
        ASSERT_EQ(result, 1);
        ASSERT_GE(surface.atFirstDay, before);
        ASSERT_GE(atVerdict, surface.atFirstDay);

        // Between the first day text and the verdict message the run only forms the verdict
        // text; forming the same text again shows what that alone allocates.
        const long start = gAllocations.load();
        const Verdict again = ComputeVerdict(*field, 1, context.conditions->verdictCityName);
        const long verdictAllocations = gAllocations.load() - start;
        EXPECT_EQ(again.text, verdict);
        EXPECT_GT(verdictAllocations, 0); // the counter does see the allocations of a text
        EXPECT_EQ(atVerdict - surface.atFirstDay, verdictAllocations) << "divisions " << divisions;
    }
}

} // namespace
} // namespace zelvin
