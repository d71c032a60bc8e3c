#include "engine/NewLayer.h"

#include "platform/Gbk.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zelvin {

LayerRecord MakeNewLayer(float xLeft, float xRight, int divisions, const LayerMaterial& material,
                         std::uint8_t fillPattern) {
    LayerRecord r{};
    r.xLeft = xLeft;
    r.yTop = 50.0f;
    r.xRight = xRight;
    r.yBottom = 550.0f;
    r.divisions = divisions;
    r.rowDivisions = 1;
    r.fillPattern = fillPattern;
    r.outlineStyle = 0;
    r.conductivity = material.conductivity;
    r.density = material.density;
    r.specificHeat = material.specificHeat;
    r.storageCoefficient = material.storageCoefficient;
    if (!material.nameGbk.empty())
        std::memcpy(r.materialName, material.nameGbk.data(),
                    std::min(material.nameGbk.size(), sizeof r.materialName - 1));
    const std::string edgeName = Utf8ToGbk("内  部边界");
    for (int k = 0; k < 4; ++k) {
        std::memcpy(r.edgeName[k], edgeName.data(), std::min(edgeName.size(), sizeof r.edgeName[k] - 1));
        r.edgeValueText[k][0] = '?';
        r.edgeType[k] = 0;
        r.edgeValue[k] = -1.0f;
        r.edgeParamA[k] = 0.0f;
        r.edgeParamB[k] = 0.0f;
    }
    return r;
}

} // namespace zelvin
