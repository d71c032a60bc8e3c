#include "engine/TempField.h"

#include "platform/Format.h"
#include "platform/Messages.h"

namespace zelvin {

namespace {

// Cell width of a layer in metres.
double CellWidth(const LayerRecord& layer) {
    return (layer.xRight - layer.xLeft) * 0.001 / layer.divisions;
}

} // namespace

int TempField::BuildConductancesAndCapacities(const DesignSection& given) {
    DesignSection scratch;
    const DesignSection& section = given.InOrderOf(layerSet, scratch);
    const int layers = layerSet.layerCount;
    if (layers < 1 || layers > kMaxLayers || columnCount < 1 || columnCount > kMaxColumns ||
        !section.Fits(layerSet))
        return 0;
    auto lambda = [&](int slot) { return static_cast<double>(section.at(slot).conductivity); };

    // Interior nodes: capacity of each cell, the conductance inside a layer, and the series
    // connection of two half cells where one layer meets the next.
    int m = 1;
    for (int j = 0; j < layers; ++j) {
        const LayerRecord& layer = layerSet.layers[j];
        if (layer.divisions < 1)
            continue; // contributes no node
        const double dx = CellWidth(layer);
        // kJ to Wh: / 3.6.
        const double cap = dx * layer.density * layer.specificHeat / timeStep * 0.2777778;
        int next = j + 1;
        while (next < layers && layerSet.layers[next].divisions < 1)
            ++next;
        for (int k = 1; k <= layer.divisions && m <= columnCount; ++k, ++m) {
            capacity[m] = cap;
            if (k < layer.divisions) {
                conductance[m] = lambda(j) / dx;
            } else if (next < layers) {
                const LayerRecord& other = layerSet.layers[next];
                const double dx2 = CellWidth(other);
                const double g = dx + dx2;
                conductance[m] = 2.0 / ((dx / g / lambda(j) + dx2 / g / lambda(next)) * g);
            }
        }
    }

    // The two surfaces: the half cell between the surface node and the first node, or nothing
    // for an insulated edge.
    int first = 0;
    while (first < layers - 1 && layerSet.layers[first].divisions < 1)
        ++first;
    int last = layers - 1;
    while (last > 0 && layerSet.layers[last].divisions < 1)
        --last;

    const int leftKind = layerSet.layers[0].edgeType[0];
    if (leftKind == 1 || leftKind == 3) {
        conductance[0] = 2.0 * lambda(first) / CellWidth(layerSet.layers[first]);
    } else if (leftKind == 2) {
        conductance[0] = 0.0;
    } else {
        ShowMessage(Format("第 0 个矩形的左边界条件设置有错 ! （%d）", leftKind), MessageKind::warning);
        return 0;
    }

    const int rightKind = layerSet.layers[layers - 1].edgeType[2];
    if (rightKind == 1 || rightKind == 3) {
        conductance[columnCount] = 2.0 * lambda(last) / CellWidth(layerSet.layers[last]);
    } else if (rightKind == 2) {
        conductance[columnCount] = 0.0;
    } else {
        ShowMessage(Format("第 %d 个矩形的右边界条件设置有错 ! （%d）", layers - 1, rightKind),
                    MessageKind::warning);
        return 0;
    }
    return 1;
}

} // namespace zelvin
