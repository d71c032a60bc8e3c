#pragma once
#include "engine/TempField.h"

#include <span>

namespace zelvin {

// The design days of several cases that share one section and its surface coefficients (a
// sweep over cities, orientations and indoor conditions), stepped together. Every step solves
// the same tridiagonal matrix for all of them, so it is factorised once; the right-hand sides,
// one per case, go through the lanes of a vector. Each lane does exactly the arithmetic of
// TempField::RunDesignDays for its case alone, so the results are the same to the bit.
class CaseLanes {
  public:
    static constexpr int kLanes = 8;

    // Whether two prepared fields (BeginCalculation passed) can step together.
    static bool ShareSolver(const TempField& a, const TempField& b);

    // RunDesignDays of 1..kLanes prepared fields that share the solver (more are refused),
    // with the compiler's vector type where there is one, else with plain arrays.
    static void RunDesignDays(std::span<TempField* const> fields);
    // The same with plain arrays always (the fallback, also for comparison).
    static void RunDesignDaysPortable(std::span<TempField* const> fields);
};

} // namespace zelvin
