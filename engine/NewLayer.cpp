#include "engine/NewLayer.h"

#include "platform/Gbk.h"

namespace zelvin {

namespace {
// "内  部边界" in GBK: an internal edge.
constexpr char kNewEdgeName[] = "\xC4\xDA  \xB2\xBF\xB1\xDF\xBD\xE7";
} // namespace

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
    CopyGbkField(r.materialName, sizeof r.materialName, material.nameGbk, sizeof r.materialName - 1);
    for (int k = 0; k < 4; ++k) {
        CopyGbkField(r.edgeName[k], sizeof r.edgeName[k], kNewEdgeName, sizeof r.edgeName[k] - 1);
        CopyGbkField(r.edgeValueText[k], sizeof r.edgeValueText[k], "?", sizeof r.edgeValueText[k] - 1);
        r.edgeType[k] = 0;
        r.edgeValue[k] = -1.0f;
        r.edgeParamA[k] = 0.0f;
        r.edgeParamB[k] = 0.0f;
    }
    return r;
}

} // namespace zelvin
