#include "engine/TempField.h"

#include "engine/BoundaryBounds.h"
#include "engine/LayerBounds.h"
#include "engine/SteadyIndices.h"

#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zelvin {

int TempField::Arrange() {
    const int n = UsedSlots(layerSet);
    for (int i = 0; i < n; ++i) {
        // Selection sort: the first strictly smallest xLeft of the rest wins (not stable).
        float runningMin = 100000.0f;
        int pick = i;
        for (int j = i; j < n; ++j) {
            if (layerSet.layers[j].xLeft < runningMin) {
                runningMin = layerSet.layers[j].xLeft;
                pick = j;
            }
        }
        layerSet.layerFlags[pick].position = static_cast<std::uint8_t>(i);
        const Layer record = layerSet.layers[pick];
        layerSet.layers[pick] = layerSet.layers[i];
        layerSet.layers[i] = record;
        const LayerFlags flags = layerSet.layerFlags[pick];
        layerSet.layerFlags[pick] = layerSet.layerFlags[i];
        layerSet.layerFlags[i] = flags;
    }
    return 1;
}

int TempField::GeometricCheck() {
    const int n = UsedSlots(layerSet);
    for (int i = 0; i + 1 < n; ++i) {
        const double d = static_cast<double>(layerSet.layers[i].xRight) -
                         static_cast<double>(layerSet.layers[i + 1].xLeft);
        if (std::fabs(d) >= 0.001) {
            if (d > 0)
                ShowMessage(Format("第 %d 个矩形与第 %d 个矩形有重叠部分 !", i + 1, i + 2),
                            MessageKind::warning);
            else
                ShowMessage(Format("第 %d 个矩形与第 %d 个矩形不连接 !", i + 1, i + 2), MessageKind::warning);
            return 0;
        }
    }
    return 1;
}

long long GridColumnTotal(const Rect& layerSet) {
    // Summed wide: the divisions of a damaged file can add up past the int range, and a total
    // that wrapped round would pass the limit and place nodes past the arrays.
    long long total = 0;
    for (int i = 0; i < UsedSlots(layerSet); ++i) {
        if (layerSet.layers[i].divisions > 0)
            total += layerSet.layers[i].divisions;
    }
    return total;
}

int TempField::CoordinatesCheck() {
    const int layers = UsedSlots(layerSet);
    const long long total = GridColumnTotal(layerSet);
    columnCount = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
    if (total > kMaxColumns)
        return 0;
    const int n = static_cast<int>(total);
    if (layers < 1)
        return 1; // nothing to place; the callers refuse an empty section before this

    nodeX[0] = layerSet.layers[0].xLeft;
    int index = 1;
    for (int i = 0; i < layers; ++i) {
        const Layer& layer = layerSet.layers[i];
        const float w = (layer.xRight - layer.xLeft) / static_cast<float>(layer.divisions);
        for (int k = 1; k <= layer.divisions; ++k) {
            nodeX[index] = static_cast<float>(layer.xLeft + (k - 0.5) * w);
            ++index;
        }
    }
    nodeX[n + 1] = layerSet.layers[layers - 1].xRight;
    return 1;
}

int TempField::BoundaryCheck() {
    const int layers = UsedSlots(layerSet);
    for (int i = 0; i < layers; ++i) {
        Layer& layer = layerSet.layers[i];
        for (int k = 0; k < 4; ++k) {
            layer.edgeType[k] = 0;
            layer.edgeName[k] = "内部边界";
        }
    }
    if (layers > 0) {
        layerSet.layers[0].edgeType[0] = 3;
        layerSet.layers[layers - 1].edgeType[2] = 3;
    }
    return 1;
}

namespace {

bool PositiveFinite(float v) {
    return std::isfinite(v) && v > 0.0f;
}

} // namespace

int TempField::CheckLayersPresent() const {
    if (layerSet.layerCount < 1) {
        ShowMessage("没有构造层，无法计算 !\n请先绘制墙体或屋面的各个构造层。", MessageKind::warning);
        return 0;
    }
    if (layerSet.layerCount > kMaxLayers) {
        ShowMessage(Format("构造层数 %d 超过 100 层，无法计算 !", layerSet.layerCount), MessageKind::warning);
        return 0;
    }
    return 1;
}

int TempField::CheckSectionPresent() const {
    if (!CheckLayersPresent())
        return 0;
    for (int i = 0; i < layerSet.layerCount; ++i) {
        if (layerSet.layers[i].divisions > 0)
            return 1;
    }
    ShowMessage("各构造层都没有划分网格（网格数为 0），无法计算 !", MessageKind::warning);
    return 0;
}

int TempField::ValidateForCalculation() const {
    return ValidateSection(true, innerCoefficient, outerCoefficient);
}

int TempField::ValidateForCalculation(const DesignConditions& conditions) const {
    return ValidateSection(true, conditions.innerCoefficient, conditions.outerCoefficient);
}

int TempField::ValidateForIndices() const {
    return ValidateSection(false, innerCoefficient, outerCoefficient);
}

int TempField::ValidateSection(bool grid, float innerCoefficient, float outerCoefficient) const {
    if (!(grid ? CheckSectionPresent() : CheckLayersPresent()))
        return 0;
    for (int i = 0; i < layerSet.layerCount; ++i) {
        const Layer& layer = layerSet.layers[i];
        const int number = i + 1;
        const float thickness = layer.xRight - layer.xLeft;
        if (grid && layer.divisions < 1) {
            ShowMessage(Format("第 %d 层的网格数 %d 不是正数，无法计算 !", number, layer.divisions),
                        MessageKind::warning);
            return 0;
        }
        if (!PositiveFinite(thickness)) {
            ShowMessage(Format("第 %d 层的厚度 %g mm 不是有限的正数，无法计算 !", number, thickness),
                        MessageKind::warning);
            return 0;
        }
        if (!PositiveFinite(layer.conductivity)) {
            ShowMessage(
                Format("第 %d 层的导热系数 λ = %g 不是有限的正数，无法计算 !", number, layer.conductivity),
                MessageKind::warning);
            return 0;
        }
        if (!PositiveFinite(layer.density)) {
            ShowMessage(Format("第 %d 层的密度 ρ = %g 不是有限的正数，无法计算 !", number, layer.density),
                        MessageKind::warning);
            return 0;
        }
        if (!PositiveFinite(layer.specificHeat)) {
            ShowMessage(
                Format("第 %d 层的比热 c = %g 不是有限的正数，无法计算 !", number, layer.specificHeat),
                MessageKind::warning);
            return 0;
        }
    }
    // Held to the bounds a typed figure is held to: a file may bring in any figure.
    if (!RefuseOutsideBounds(layerSet, grid))
        return 0;
    BoundaryFigures coefficients;
    coefficients.innerCoefficient = innerCoefficient;
    coefficients.outerCoefficient = outerCoefficient;
    if (!RefuseBoundaryOutsideBounds(coefficients, true))
        return 0;
    if (!PositiveFinite(innerCoefficient)) {
        ShowMessage(Format("内表面换热系数 αi = %g 不是有限的正数，无法计算 !", innerCoefficient),
                    MessageKind::warning);
        return 0;
    }
    if (!PositiveFinite(outerCoefficient)) {
        ShowMessage(Format("外表面换热系数 αe = %g 不是有限的正数，无法计算 !", outerCoefficient),
                    MessageKind::warning);
        return 0;
    }
    // Values that are positive but so extreme that the indices overflow (a conductivity or a
    // coefficient near the smallest float) would put "inf" into every result.
    // (λ as entered: a factor of 1 to 3 only makes R smaller.)
    const SteadyIndices indices = ComputeSteadyIndices(layerSet, DesignSection::AsEntered(layerSet),
                                                       innerCoefficient, outerCoefficient);
    for (int i = 0; i < indices.layerCount; ++i) {
        if (!std::isfinite(indices.layers[i].R) || !std::isfinite(indices.layers[i].RS)) {
            ShowMessage(
                Format("第 %d 层的热阻 R = %g 超出可计算的范围，无法计算 !", i + 1, indices.layers[i].R),
                MessageKind::warning);
            return 0;
        }
    }
    if (!std::isfinite(indices.Rin) || !std::isfinite(indices.Rout) || !std::isfinite(indices.R0) ||
        !std::isfinite(indices.D) || !PositiveFinite(indices.K)) {
        ShowMessage(
            Format("传热阻 R0 = %g、热惰性指标 D = %g 超出可计算的范围，无法计算 !", indices.R0, indices.D),
            MessageKind::warning);
        return 0;
    }
    return 1;
}

int TempField::CheckBoundaryInputs() const {
    if (!std::isfinite(absorptance)) {
        ShowMessage(Format("外表面太阳辐射吸收系数 ρ = %g 不是有限数，无法计算 !", absorptance),
                    MessageKind::warning);
        return 0;
    }
    for (int h = 0; h < kHours; ++h) {
        const char* what = nullptr;
        float value = 0;
        if (!std::isfinite(indoorAirHourly[h])) {
            what = "室内空气温度";
            value = indoorAirHourly[h];
        } else if (!std::isfinite(outdoorAirHourly[h])) {
            what = "室外空气温度";
            value = outdoorAirHourly[h];
        } else if (!std::isfinite(solarHourly[h])) {
            what = "太阳辐射强度";
            value = solarHourly[h];
        }
        if (what) {
            ShowMessage(Format("%d 点的%s %g 不是有限数，无法计算 !", h, what, value), MessageKind::warning);
            return 0;
        }
    }
    return 1;
}

} // namespace zelvin
