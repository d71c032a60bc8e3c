#include "engine/TempFieldSolver.h"

#include "engine/DesignSection.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cstring>

namespace zelvin {

namespace {

// Cell width of a layer in metres.
double CellWidth(const Layer& layer) {
    return (layer.xRight - layer.xLeft) * 0.001 / layer.divisions;
}

} // namespace

int TempFieldSolver::Prepare(const Rect& layerSet, int columns, float timeStep, const DesignSection& section,
                             float innerCoefficient, float outerCoefficient, float start) {
    n_ = columns >= 1 && columns <= kMaxColumns ? columns : 0;
    hi_ = innerCoefficient;
    he_ = outerCoefficient;
    const int last = columns + 1 < kNodeCount ? columns + 1 : kNodeCount - 1;
    for (int m = 0; m <= last; ++m) {
        previousTemperature_[m] = start;
        temperature_[m] = start;
    }
    if (n_ == 0 || !BuildConductancesAndCapacities(layerSet, timeStep, section))
        return 0;
    BuildBaseMatrix();
    return 1;
}

int TempFieldSolver::BuildConductancesAndCapacities(const Rect& layerSet, float timeStep,
                                                    const DesignSection& given) {
    DesignSection scratch;
    const DesignSection& section = given.InOrderOf(layerSet, scratch);
    const int layers = layerSet.layerCount;
    const int columnCount = n_;
    if (layers < 1 || layers > kMaxLayers || !section.Fits(layerSet))
        return 0;
    auto lambda = [&](int slot) { return static_cast<double>(section.at(slot).conductivity); };

    // Interior nodes: capacity of each cell, the conductance inside a layer, and the series
    // connection of two half cells where one layer meets the next.
    int m = 1;
    for (int j = 0; j < layers; ++j) {
        const Layer& layer = layerSet.layers[j];
        if (layer.divisions < 1)
            continue; // contributes no node
        const double dx = CellWidth(layer);
        // kJ to Wh: / 3.6.
        const double cap = dx * layer.density * layer.specificHeat / timeStep * 0.2777778;
        int next = j + 1;
        while (next < layers && layerSet.layers[next].divisions < 1)
            ++next;
        for (int k = 1; k <= layer.divisions && m <= columnCount; ++k, ++m) {
            capacity_[m] = cap;
            if (k < layer.divisions) {
                conductance_[m] = lambda(j) / dx;
            } else if (next < layers) {
                const Layer& other = layerSet.layers[next];
                const double dx2 = CellWidth(other);
                const double g = dx + dx2;
                conductance_[m] = 2.0 / ((dx / g / lambda(j) + dx2 / g / lambda(next)) * g);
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
        conductance_[0] = 2.0 * lambda(first) / CellWidth(layerSet.layers[first]);
    } else if (leftKind == 2) {
        conductance_[0] = 0.0;
    } else {
        ShowMessage(Format("第 0 个矩形的左边界条件设置有错 ! （%d）", leftKind), MessageKind::warning);
        return 0;
    }

    const int rightKind = layerSet.layers[layers - 1].edgeType[2];
    if (rightKind == 1 || rightKind == 3) {
        conductance_[columnCount] = 2.0 * lambda(last) / CellWidth(layerSet.layers[last]);
    } else if (rightKind == 2) {
        conductance_[columnCount] = 0.0;
    } else {
        ShowMessage(Format("第 %d 个矩形的右边界条件设置有错 ! （%d）", layers - 1, rightKind),
                    MessageKind::warning);
        return 0;
    }
    return 1;
}

void TempFieldSolver::BuildBaseMatrix() {
    const int n = n_;
    if (n < 1 || n > kMaxColumns)
        return;
    const double hL = hi_;
    const double hR = he_;
    // Surface film in series with the surface half cell.
    const double uL = conductance_[0] * hL / (conductance_[0] + hL);
    const double uR = conductance_[n] * hR / (conductance_[n] + hR);
    if (n == 1) {
        // One interior node carries both films.
        baseMatrix_[1] = {0.0, -uL - uR - capacity_[1], 0.0, -capacity_[1]};
        return;
    }
    baseMatrix_[1] = {0.0, -uL - conductance_[1] - capacity_[1], conductance_[1], -capacity_[1]};
    for (int m = 2; m <= n - 1; ++m)
        baseMatrix_[m] = {conductance_[m - 1], -conductance_[m - 1] - conductance_[m] - capacity_[m],
                          conductance_[m], -capacity_[m]};
    baseMatrix_[n] = {conductance_[n - 1], -conductance_[n - 1] - uR - capacity_[n], 0.0, -capacity_[n]};
}

void TempFieldSolver::Step(double tL, double hL, double tR, double hR) {
    const int n = n_;
    if (n < 1 || n > kMaxColumns)
        return;
    auto& w = workMatrix_;
    for (int m = 1; m <= n; ++m) {
        w[m][0] = baseMatrix_[m][0];
        w[m][1] = baseMatrix_[m][1];
        w[m][2] = baseMatrix_[m][2];
        w[m][3] = baseMatrix_[m][3] * previousTemperature_[m];
    }
    const double q0 = conductance_[0];
    const double qn = conductance_[n];
    const double uL = q0 * hL / (q0 + hL);
    const double uR = qn * hR / (qn + hR);
    w[1][3] -= uL * tL;
    w[n][3] -= uR * tR;
    if (n == 1) {
        w[1][1] = -uL - uR - capacity_[1];
    } else {
        w[1][1] = -uL - conductance_[1] - capacity_[1];
        w[n][1] = -conductance_[n - 1] - uR - capacity_[n];
    }

    // Thomas algorithm, in place.
    for (int m = 1; m <= n - 1; ++m) {
        w[m][3] /= w[m][1];
        w[m][2] /= w[m][1];
        w[m][1] = 1.0;
        w[m + 1][1] -= w[m + 1][0] * w[m][2];
        w[m + 1][3] -= w[m + 1][0] * w[m][3];
    }
    w[n][3] /= w[n][1];
    for (int m = n - 1; m >= 1; --m)
        w[m][3] -= w[m][2] * w[m + 1][3];

    for (int m = 1; m <= n; ++m)
        temperature_[m] = w[m][3];
    temperature_[0] = (temperature_[1] * q0 + tL * hL) / (hL + q0);
    temperature_[n + 1] = (temperature_[n] * qn + tR * hR) / (hR + qn);
    for (int m = 0; m <= n + 1; ++m)
        previousTemperature_[m] = temperature_[m];
}

StepFactor<double> TempFieldSolver::Factor() const {
    StepFactor<double> f;
    const int n = n_;
    f.n = n;
    f.hL = hi_;
    f.hR = he_;
    f.q0 = conductance_[0];
    f.qn = conductance_[n];
    f.hLq0 = f.hL + f.q0;
    f.hRqn = f.hR + f.qn;
    // The films in series with the surface half cells, as Step forms them.
    const double uL = f.q0 * f.hL / (f.q0 + f.hL);
    const double uR = f.qn * f.hR / (f.qn + f.hR);
    std::array<double, kNodeCount> diagonal{};
    for (int k = 1; k <= n; ++k)
        diagonal[k] = baseMatrix_[k][1];
    if (n == 1) {
        diagonal[1] = -uL - uR - capacity_[1];
    } else {
        diagonal[1] = -uL - conductance_[1] - capacity_[1];
        diagonal[n] = -conductance_[n - 1] - uR - capacity_[n];
    }
    // Elimination of the sub-diagonal, row by row.
    for (int k = 1; k <= n; ++k) {
        if (k > 1)
            diagonal[k] -= baseMatrix_[k][0] * f.upper[k - 1];
        f.upper[k] = k < n ? baseMatrix_[k][2] / diagonal[k] : 0.0;
        f.lower[k] = k > 1 ? baseMatrix_[k][0] / diagonal[k] : 0.0;
        f.scale[k] = baseMatrix_[k][3] / diagonal[k];
    }
    f.innerFilm = uL / diagonal[1];
    f.outerFilm = uR / diagonal[n];
    return f;
}

void TempFieldSolver::KeepTemperatures() {
    std::copy(temperature_.begin(), temperature_.begin() + static_cast<std::ptrdiff_t>(NodeSpan()),
              previousTemperature_.begin());
}

bool TempFieldSolver::SharesMatrixWith(const TempFieldSolver& other) const {
    const int n = n_;
    if (other.n_ != n || n < 1 || n > kMaxColumns)
        return false;
    const std::size_t rows = static_cast<std::size_t>(n) + 1;
    return hi_ == other.hi_ && he_ == other.he_ &&
           std::memcmp(conductance_.data(), other.conductance_.data(), rows * sizeof(double)) == 0 &&
           std::memcmp(capacity_.data(), other.capacity_.data(), rows * sizeof(double)) == 0 &&
           std::memcmp(baseMatrix_.data(), other.baseMatrix_.data(), rows * sizeof(baseMatrix_[0])) == 0;
}

} // namespace zelvin
