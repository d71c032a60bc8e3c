#pragma once
// The harmonic method: the periodic response of a layered section to a sinusoidal
// temperature, from the 2 x 2 complex heat-transfer matrices of its layers and films.
// The matrix of a section carries (temperature, heat flow) on its room side to the
// outdoor side; a heat flow is positive from the room towards the outside.
//
// This is the transfer-matrix method of ISO 13786 for plane components of homogeneous
// layers, not a rule of GB 50176-2016 (whose summer check is the unsteady run, C.3.1); the
// program uses it to check that run (HarmonicCheck.h). For a layer of thickness d and a
// period T, with the penetration depth delta = sqrt(lambda T / (pi rho c)) and
// xi = d / delta:
//   Z11 = Z22 = cosh((1 + i) xi)
//   Z12 = -delta / (2 lambda) (1 - i) sinh((1 + i) xi)
//   Z21 = -lambda / delta (1 + i) sinh((1 + i) xi)
// a surface film of coefficient h: Z = [[1, -1/h], [0, 1]]; the section: Z = Z_e Z_N ... Z_1 Z_i.
// From Z: periodic transmittance Y12 = -1/Z12, admittances Y11 = -Z11/Z12 and Y22 = -Z22/Z12,
// decrement factor f = |Y12| / K with the steady K = 1 / (1/h_i + sum d/lambda + 1/h_e)
// (GB 50176-2016 3.4.4 and 3.4.5 for R0 and K), areal heat capacities
// kappa = T / (2 pi) |(Z11 - 1) / Z12| (room side) and |(Z22 - 1) / Z12| (outdoor side).

#include <complex>
#include <span>
#include <vector>

namespace zelvin {

struct DesignSection;

using Complex = std::complex<double>;

constexpr double kDaySeconds = 86400.0;

struct HeatTransferMatrix {
    Complex z11{1.0, 0.0};
    Complex z12{0.0, 0.0};
    Complex z21{0.0, 0.0};
    Complex z22{1.0, 0.0};

    Complex Determinant() const { return z11 * z22 - z12 * z21; }
};

// a * b: the matrix of b followed (further out) by a.
HeatTransferMatrix operator*(const HeatTransferMatrix& a, const HeatTransferMatrix& b);

// One homogeneous layer as the harmonic method needs it (SI units, c in kJ/(kg K) as stored).
struct HarmonicLayer {
    double thicknessM = 0;
    double conductivity = 0;   // W/(m K)
    double density = 0;        // kg/m3
    double specificHeatKJ = 0; // kJ/(kg K)
};

// Penetration depth of the periodic wave in a layer, m.
double PenetrationDepth(const HarmonicLayer& layer, double periodSeconds);
// Matrix of one layer for a period in seconds.
HeatTransferMatrix LayerMatrix(const HarmonicLayer& layer, double periodSeconds);
// Matrix of a surface film with coefficient h.
HeatTransferMatrix FilmMatrix(double h);
// Product of the layers alone, given from the room outward: Z_N ... Z_1.
HeatTransferMatrix LayersMatrix(std::span<const HarmonicLayer> layers, double periodSeconds);
// Whole section from the outdoor film to the room film: Z_e Z_N ... Z_1 Z_i.
HeatTransferMatrix SectionMatrix(std::span<const HarmonicLayer> layers, double innerCoefficient,
                                 double outerCoefficient, double periodSeconds);

// Admittance of the room side (-Z11/Z12), of the outdoor side (-Z22/Z12) and the periodic
// thermal transmittance (-1/Z12) of a matrix.
Complex InnerAdmittance(const HeatTransferMatrix& z);
Complex OuterAdmittance(const HeatTransferMatrix& z);
Complex PeriodicTransmittance(const HeatTransferMatrix& z);

// How long a response with the phase of y lags behind its excitation, in hours, 0 <= lag < T.
// A phase of -phi radians is a lag of phi T / (2 pi).
double LagHours(Complex y, double periodSeconds);

// Steady heat transfer coefficient K = 1 / (1/h_i + sum d/lambda + 1/h_e).
double SteadyTransmittance(std::span<const HarmonicLayer> layers, double innerCoefficient,
                           double outerCoefficient);

// Everything the harmonic method tells about a section for one period.
struct HarmonicProperties {
    double periodSeconds = 0;
    HeatTransferMatrix matrix;
    Complex y12, y11, y22;
    double transmittance = 0;   // |Y12|, W/(m2 K)
    double timeShiftHours = 0;  // lag of the room-side heat flow behind the outdoor wave, h
    double steadyK = 0;         // W/(m2 K)
    double decrementFactor = 0; // |Y12| / K
    double admittanceInner = 0; // |Y11|, W/(m2 K)
    double admittanceOuter = 0; // |Y22|, W/(m2 K)
    double admittanceInnerShiftHours = 0;
    double admittanceOuterShiftHours = 0;
    double arealHeatCapacityInner = 0; // kJ/(m2 K)
    double arealHeatCapacityOuter = 0; // kJ/(m2 K)
};

HarmonicProperties ComputeHarmonicProperties(std::span<const HarmonicLayer> layers, double innerCoefficient,
                                             double outerCoefficient, double periodSeconds = kDaySeconds);

// The layers of a model from the room outward (live layers by xLeft), and whether they and
// the two coefficients are positive finite numbers the method can work with.
std::vector<HarmonicLayer> HarmonicLayersOf(const DesignSection& section);
bool IsHarmonicComputable(std::span<const HarmonicLayer> layers, double innerCoefficient,
                          double outerCoefficient);

} // namespace zelvin
