#pragma once

namespace zelvin {

class TempField;

// Thermal inertia index D and heat transfer coefficient K of the section, formed from the
// current layer records and the two surface coefficients.
struct SectionIndices {
    float inertiaD = 0;
    float coefficientK = 0;
};
SectionIndices ComputeSectionIndices(const TempField& field);
// The same, stored back into inertiaD and coefficientK (the charts that print D and K).
SectionIndices RecomputeDAndK(TempField& field);

} // namespace zelvin
