#pragma once
#include "engine/FieldSize.h"

#include <array>

namespace zelvin {

// The matrix of the implicit step, eliminated once. Every step of a run has the same matrix
// (the grid, the capacities and both surface coefficients stay as they are), so a step only
// carries its right-hand side through: forward with the rows already divided by their
// eliminated diagonal, then back. `V` is a double, or the lanes of a vector in which several
// cases step together (CaseLanes): each lane does exactly the arithmetic of the double.
template <class V> struct StepFactor {
    int n = 0;                                // interior nodes
    std::array<V, kNodeCount> scale{};        // row k: the storage term's factor / the eliminated diagonal
    std::array<V, kNodeCount> lower{};        // the sub-diagonal / the eliminated diagonal
    std::array<V, kNodeCount> upper{};        // the super-diagonal / the eliminated diagonal
    V innerFilm{}, outerFilm{};               // the films' share of the first and the last row
    V q0{}, qn{}, hL{}, hR{}, hLq0{}, hRqn{}; // the two surface nodes
};

// One step on the node temperatures t[0..n+1] (in place), the fluid temperatures tL inside
// and tR outside.
template <class V> inline void FactoredStep(const StepFactor<V>& f, V* t, const V& tL, const V& tR) {
    const int n = f.n;
    if (n == 1) {
        t[1] = f.scale[1] * t[1] - f.innerFilm * tL - f.outerFilm * tR;
    } else {
        t[1] = f.scale[1] * t[1] - f.innerFilm * tL;
        for (int k = 2; k < n; ++k)
            t[k] = f.scale[k] * t[k] - f.lower[k] * t[k - 1];
        t[n] = f.scale[n] * t[n] - f.outerFilm * tR - f.lower[n] * t[n - 1];
        for (int k = n - 1; k >= 1; --k)
            t[k] = t[k] - f.upper[k] * t[k + 1];
    }
    t[0] = (t[1] * f.q0 + tL * f.hL) / f.hLq0;
    t[n + 1] = (t[n] * f.qn + tR * f.hR) / f.hRqn;
}

} // namespace zelvin
