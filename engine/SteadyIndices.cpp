#include "engine/SteadyIndices.h"

#include "engine/DesignSection.h"
#include "engine/TempField.h"

#include <algorithm>

namespace zelvin {

SteadyIndices ComputeSteadyIndices(const TempField& field, const DesignSection& section) {
    return ComputeSteadyIndices(field.layerSet, section, field.innerCoefficient, field.outerCoefficient);
}

SteadyIndices ComputeSteadyIndices(const Rect& layerSet, const DesignSection& given, float innerCoefficient,
                                   float outerCoefficient) {
    DesignSection scratch;
    const DesignSection& section = given.InOrderOf(layerSet, scratch);
    SteadyIndices out;
    out.layerCount = std::min(UsedSlots(layerSet), static_cast<int>(section.layers.size()));
    out.Rin = 1.0f / innerCoefficient;
    out.Rout = 1.0f / outerCoefficient;
    float d = 0.0f;
    float layersR = 0.0f;
    float r0 = 1.0f / innerCoefficient + 1.0f / outerCoefficient;
    for (int i = 0; i < out.layerCount; ++i) {
        const DesignLayer& layer = section.at(i);
        const float thickness = static_cast<float>((layer.xRight - layer.xLeft) * 0.001);
        const float r = thickness / layer.conductivity;
        const float rs = r * layer.storageCoefficient;
        out.layers[static_cast<std::size_t>(i)] = {r, layer.storageCoefficient, rs};
        d += rs;
        layersR += r;
        r0 += r;
    }
    out.D = d;
    out.layersR = layersR;
    out.R0 = r0;
    out.K = 1.0f / r0;
    return out;
}

} // namespace zelvin
