#pragma once
// The limits of the thermal design code (GB 50176-2016) that the checks judge by, each written
// once with its clause. The verdicts, the calculation sheet and the documentation read them from
// here; a new limit or bound of a check belongs here too.
#include <string_view>

namespace zelvin {

// The code a limit comes from and the clause that states it.
struct CodeClause {
    std::string_view code = "GB 50176-2016";
    std::string_view clause; // "6.1.1", "表5.1.1"
};

// Summer: the highest inner-surface temperature of a wall (6.1.1) or a roof (6.2.1).
struct SummerLimit {
    bool roof;
    bool airConditioned;
    bool heavy; // D >= kHeavyInertia; only air-conditioned rooms tell heavy from light
    // Air-conditioned rooms: θi,max <= ti + `aboveIndoor` (K). Naturally ventilated rooms:
    // θi,max <= te,max, the highest outdoor air temperature of the design day.
    double aboveIndoor;
    CodeClause clause;
};

// D from which a wall or roof of an air-conditioned room counts as heavy (6.1.1, 6.2.1).
inline constexpr double kHeavyInertia = 2.5;

inline constexpr SummerLimit kSummerLimits[] = {
    {false, true, true, 2.0, {"GB 50176-2016", "6.1.1"}},
    {false, true, false, 3.0, {"GB 50176-2016", "6.1.1"}},
    {false, false, false, 0.0, {"GB 50176-2016", "6.1.1"}},
    {true, true, true, 2.5, {"GB 50176-2016", "6.2.1"}},
    {true, true, false, 3.5, {"GB 50176-2016", "6.2.1"}},
    {true, false, false, 0.0, {"GB 50176-2016", "6.2.1"}},
};

// The row of a case (`heavy` is ignored for a naturally ventilated room).
const SummerLimit& FindSummerLimit(bool roof, bool airConditioned, bool heavy);

// Winter: the largest difference ti − θi of the inner surface.
struct WinterLimit {
    bool roof;
    double basicComfort; // K (表5.1.1 walls, 表5.2.1 roofs); the no-condensation target is ti − td
    CodeClause clause;
};

inline constexpr WinterLimit kWinterLimits[] = {
    {false, 3.0, {"GB 50176-2016", "表5.1.1"}},
    {true, 4.0, {"GB 50176-2016", "表5.2.1"}},
};

const WinterLimit& FindWinterLimit(bool roof);

// The inner surface is checked for condensation when te is below this, deg C (7.2.1); an inner
// surface below the dew point then fails the winter result (7.2.3, 4.4.3).
inline constexpr double kSurfaceCondensationCheckBelow = 0.9;
inline constexpr CodeClause kSurfaceCondensationClause{"GB 50176-2016", "7.2.1, 7.2.3"};

} // namespace zelvin
