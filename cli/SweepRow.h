#pragma once
#include <optional>
#include <string>

namespace zelvin {

// What a sweep found for one case: the run's figures, or why the case was refused.
struct SweepRow {
    bool ok = false;
    std::string refusal;
    float D = 0, K = 0, theta = 0, limit = 0;
    bool judged = false; // false for an orientation outside 0..4
    bool passed = false;
    std::optional<int> lagMinutes;
    std::optional<float> attenuation;
};

} // namespace zelvin
