#include "engine/StepFactor.h"

namespace zelvin {

StepFactor<double> FactorStep(const TempField& field) {
    StepFactor<double> f;
    const int n = field.columnCount;
    f.n = n;
    f.hL = field.innerCoefficient;
    f.hR = field.outerCoefficient;
    f.q0 = field.conductance[0];
    f.qn = field.conductance[n];
    f.hLq0 = f.hL + f.q0;
    f.hRqn = f.hR + f.qn;
    // The films in series with the surface half cells, as Step forms them.
    const double uL = f.q0 * f.hL / (f.q0 + f.hL);
    const double uR = f.qn * f.hR / (f.qn + f.hR);
    std::array<double, kNodeCount> diagonal{};
    for (int k = 1; k <= n; ++k)
        diagonal[k] = field.baseMatrix[k][1];
    if (n == 1) {
        diagonal[1] = -uL - uR - field.capacity[1];
    } else {
        diagonal[1] = -uL - field.conductance[1] - field.capacity[1];
        diagonal[n] = -field.conductance[n - 1] - uR - field.capacity[n];
    }
    // Elimination of the sub-diagonal, row by row.
    for (int k = 1; k <= n; ++k) {
        if (k > 1)
            diagonal[k] -= field.baseMatrix[k][0] * f.upper[k - 1];
        f.upper[k] = k < n ? field.baseMatrix[k][2] / diagonal[k] : 0.0;
        f.lower[k] = k > 1 ? field.baseMatrix[k][0] / diagonal[k] : 0.0;
        f.scale[k] = field.baseMatrix[k][3] / diagonal[k];
    }
    f.innerFilm = uL / diagonal[1];
    f.outerFilm = uR / diagonal[n];
    return f;
}

} // namespace zelvin
