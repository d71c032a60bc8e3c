#include "engine/Layer.h"

#include "platform/Gbk.h"

#include <bit>

namespace zelvin {

namespace {

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameBits(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    for (std::size_t k = 0; k < a.size(); ++k)
        if (!SameBits(a[k], b[k]))
            return false;
    return true;
}

} // namespace

std::string FittedMaterialName(std::string_view utf8) {
    const std::string gbk = Utf8ToGbk(utf8);
    if (gbk.size() <= kMaterialNameBytes)
        return std::string(utf8);
    return GbkToUtf8(std::string_view(gbk).substr(0, GbkPrefixLength(gbk, kMaterialNameBytes)));
}

bool SameLayer(const Layer& a, const Layer& b, bool withEdges) {
    const bool section =
        SameBits(a.xLeft, b.xLeft) && SameBits(a.yTop, b.yTop) && SameBits(a.xRight, b.xRight) &&
        SameBits(a.yBottom, b.yBottom) && a.divisions == b.divisions && a.rowDivisions == b.rowDivisions &&
        a.fillPattern == b.fillPattern && a.outlineStyle == b.outlineStyle &&
        SameBits(a.conductivity, b.conductivity) && SameBits(a.density, b.density) &&
        SameBits(a.specificHeat, b.specificHeat) && SameBits(a.storageCoefficient, b.storageCoefficient) &&
        a.materialName == b.materialName;
    if (!section || !withEdges)
        return section;
    return a.edgeName == b.edgeName && a.edgeValueText == b.edgeValueText && a.edgeType == b.edgeType &&
           SameBits(a.edgeValue, b.edgeValue) && SameBits(a.edgeParamA, b.edgeParamA) &&
           SameBits(a.edgeParamB, b.edgeParamB);
}

} // namespace zelvin
