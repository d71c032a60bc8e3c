#include "analysis/LayerIndices.h"

#include "engine/TempField.h"

#include <algorithm>

namespace zelvin {

SectionIndices ComputeSectionIndices(const TempField& field) {
    const int count = UsedSlots(field.layerSet);
    float d = 0;
    float sumR = 0;
    for (int i = 0; i < count; ++i) {
        const LayerRecord& layer = field.layerSet.layers[static_cast<size_t>(i)];
        float thickness = static_cast<float>((layer.xRight - layer.xLeft) * 0.001);
        float r = thickness / layer.conductivity;
        d += r * layer.storageCoefficient;
        sumR += r;
    }
    SectionIndices out;
    out.inertiaD = d;
    out.coefficientK = 1.0f / (1.0f / field.innerCoefficient + 1.0f / field.outerCoefficient + sumR);
    return out;
}

SectionIndices RecomputeDAndK(TempField& field) {
    SectionIndices s = ComputeSectionIndices(field);
    field.inertiaD = s.inertiaD;
    field.coefficientK = s.coefficientK;
    return s;
}

} // namespace zelvin
