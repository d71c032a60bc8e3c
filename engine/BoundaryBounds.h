#pragma once
// The bounds of engine/InputBounds.h applied to the boundary figures of a calculation: the two
// surface coefficients, the outer surface's absorptance and the 24 hourly air temperatures and
// solar radiation. What a file brings in is held to the same bounds as what a user types, and
// each figure is refused in one wording wherever it comes from: "内表面换热系数 αi应在 0.5 ~ 200
// W/(m²·K) 之间（输入的是 1000）。".
#include <array>
#include <string>
#include <vector>

namespace zelvin {

struct TempFieldInput;

// The boundary figures as one set of references, in the order the boundary dialog reads its
// boxes. The hourly series hold at least 24 values; hours 0 to 23 count.
struct BoundaryFigures {
    float innerCoefficient = 0;
    float outerCoefficient = 0;
    float absorptance = 0;
    const float* indoorAir = nullptr;
    const float* outdoorAir = nullptr;
    const float* solar = nullptr;

    // The figures a model stores.
    static BoundaryFigures Of(const TempFieldInput& input);
};

// The message for the first figure outside its bound (a value that is no finite number counts
// as outside), in the order αi, αe, the indoor air, the outdoor air, the sun, the absorptance;
// empty when all hold.
std::string FirstBoundaryOutsideBound(const BoundaryFigures& figures);

// One message for each figure outside its bound, in the same order; an hourly series is named
// by its first hour outside, the others counted.
std::vector<std::string> BoundaryOutsideBounds(const BoundaryFigures& figures);

// Refuses a calculation for its boundary figures: returns 0 after showing the first finite
// figure outside its bound ("…之间（输入的是 1000）。无法计算 !"), 1 when all hold. A figure that
// is no finite number, or a coefficient that is not positive, is left to the calculation's own
// checks, which name it in their words.
// `coefficientsOnly`: only αi and αe count (the listing of K and D takes nothing else).
int RefuseBoundaryOutsideBounds(const BoundaryFigures& figures, bool coefficientsOnly);

} // namespace zelvin
