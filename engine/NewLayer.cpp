#include "engine/NewLayer.h"

#include "platform/Gbk.h"

namespace zelvin {

namespace {
// An internal edge.
constexpr char kNewEdgeName[] = "内  部边界";
} // namespace

Layer MakeNewLayer(float xLeft, float xRight, int divisions, const LayerMaterial& material,
                   std::uint8_t fillPattern) {
    Layer r{};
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
    r.materialName = FittedMaterialName(material.name);
    for (int k = 0; k < 4; ++k) {
        r.edgeName[k] = kNewEdgeName;
        r.edgeValueText[k].assign(1, '?');
        r.edgeType[k] = 0;
        r.edgeValue[k] = -1.0f;
        r.edgeParamA[k] = 0.0f;
        r.edgeParamB[k] = 0.0f;
    }
    return r;
}

} // namespace zelvin
