#include "analysis/TransferMatrix.h"

#include "engine/TempField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvin {

namespace {

bool PositiveFinite(double v) {
    return std::isfinite(v) && v > 0.0;
}

// Phase in 0 <= phi < 2 pi of a lag: a response with phase -phi.
double LagAngle(Complex y) {
    double phi = -std::arg(y);
    const double twoPi = 2.0 * std::numbers::pi;
    phi = std::fmod(phi, twoPi);
    if (phi < 0)
        phi += twoPi;
    if (phi >= twoPi)
        phi = 0;
    return phi;
}

} // namespace

HeatTransferMatrix operator*(const HeatTransferMatrix& a, const HeatTransferMatrix& b) {
    HeatTransferMatrix r;
    r.z11 = a.z11 * b.z11 + a.z12 * b.z21;
    r.z12 = a.z11 * b.z12 + a.z12 * b.z22;
    r.z21 = a.z21 * b.z11 + a.z22 * b.z21;
    r.z22 = a.z21 * b.z12 + a.z22 * b.z22;
    return r;
}

double PenetrationDepth(const HarmonicLayer& layer, double periodSeconds) {
    const double c = layer.specificHeatKJ * 1000.0;
    return std::sqrt(layer.conductivity * periodSeconds / (std::numbers::pi * layer.density * c));
}

HeatTransferMatrix LayerMatrix(const HarmonicLayer& layer, double periodSeconds) {
    const double delta = PenetrationDepth(layer, periodSeconds);
    const double xi = layer.thicknessM / delta;
    const Complex onePlusJ{1.0, 1.0};
    const Complex oneMinusJ{1.0, -1.0};
    const Complex ch = std::cosh(xi * onePlusJ);
    const Complex sh = std::sinh(xi * onePlusJ);
    HeatTransferMatrix z;
    z.z11 = ch;
    z.z22 = ch;
    z.z12 = -delta / (2.0 * layer.conductivity) * oneMinusJ * sh;
    z.z21 = -layer.conductivity / delta * onePlusJ * sh;
    return z;
}

HeatTransferMatrix FilmMatrix(double h) {
    HeatTransferMatrix z;
    z.z12 = Complex{-1.0 / h, 0.0};
    return z;
}

HeatTransferMatrix LayersMatrix(std::span<const HarmonicLayer> layers, double periodSeconds) {
    HeatTransferMatrix z; // identity
    for (const HarmonicLayer& layer : layers)
        z = LayerMatrix(layer, periodSeconds) * z; // each layer lies further out than the last
    return z;
}

HeatTransferMatrix SectionMatrix(std::span<const HarmonicLayer> layers, double innerCoefficient,
                                 double outerCoefficient, double periodSeconds) {
    return FilmMatrix(outerCoefficient) * LayersMatrix(layers, periodSeconds) * FilmMatrix(innerCoefficient);
}

Complex InnerAdmittance(const HeatTransferMatrix& z) {
    return -z.z11 / z.z12;
}
Complex OuterAdmittance(const HeatTransferMatrix& z) {
    return -z.z22 / z.z12;
}
Complex PeriodicTransmittance(const HeatTransferMatrix& z) {
    return -1.0 / z.z12;
}

double LagHours(Complex y, double periodSeconds) {
    return LagAngle(y) / (2.0 * std::numbers::pi) * periodSeconds / 3600.0;
}

double SteadyTransmittance(std::span<const HarmonicLayer> layers, double innerCoefficient,
                           double outerCoefficient) {
    double r0 = 1.0 / innerCoefficient;
    for (const HarmonicLayer& layer : layers)
        r0 += layer.thicknessM / layer.conductivity;
    r0 += 1.0 / outerCoefficient;
    return 1.0 / r0;
}

HarmonicProperties ComputeHarmonicProperties(std::span<const HarmonicLayer> layers, double innerCoefficient,
                                             double outerCoefficient, double periodSeconds) {
    HarmonicProperties p;
    p.periodSeconds = periodSeconds;
    p.matrix = SectionMatrix(layers, innerCoefficient, outerCoefficient, periodSeconds);
    const HeatTransferMatrix& z = p.matrix;
    p.y12 = PeriodicTransmittance(z);
    p.y11 = InnerAdmittance(z);
    p.y22 = OuterAdmittance(z);
    p.transmittance = std::abs(p.y12);
    p.timeShiftHours = LagHours(p.y12, periodSeconds);
    p.steadyK = SteadyTransmittance(layers, innerCoefficient, outerCoefficient);
    p.decrementFactor = p.transmittance / p.steadyK;
    p.admittanceInner = std::abs(p.y11);
    p.admittanceOuter = std::abs(p.y22);
    // An admittance leads its temperature: report by how much, in hours.
    p.admittanceInnerShiftHours = std::arg(p.y11) / (2.0 * std::numbers::pi) * periodSeconds / 3600.0;
    p.admittanceOuterShiftHours = std::arg(p.y22) / (2.0 * std::numbers::pi) * periodSeconds / 3600.0;
    const double toKJ = periodSeconds / (2.0 * std::numbers::pi) / 1000.0;
    p.arealHeatCapacityInner = toKJ * std::abs((z.z11 - 1.0) / z.z12);
    p.arealHeatCapacityOuter = toKJ * std::abs((z.z22 - 1.0) / z.z12);
    return p;
}

std::vector<HarmonicLayer> HarmonicLayersOf(const DesignSection& section) {
    std::vector<HarmonicLayer> layers;
    for (int slot : section.SlotsFromRoom()) {
        const DesignLayer& d = section.at(slot);
        HarmonicLayer l;
        l.thicknessM = d.thickness;
        l.conductivity = d.conductivity;
        l.density = d.density;
        l.specificHeatKJ = d.specificHeat;
        layers.push_back(l);
    }
    return layers;
}

bool IsHarmonicComputable(std::span<const HarmonicLayer> layers, double innerCoefficient,
                          double outerCoefficient) {
    if (layers.empty() || !PositiveFinite(innerCoefficient) || !PositiveFinite(outerCoefficient))
        return false;
    return std::all_of(layers.begin(), layers.end(), [](const HarmonicLayer& l) {
        return PositiveFinite(l.thicknessM) && PositiveFinite(l.conductivity) && PositiveFinite(l.density) &&
               PositiveFinite(l.specificHeatKJ);
    });
}

} // namespace zelvin
