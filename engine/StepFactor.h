#pragma once
#include "engine/FieldSize.h"

#include <array>

namespace zelvin {

// The scheme of the temperature run (TempFieldSolver: BuildConductancesAndCapacities, BuildBaseMatrix,
// Step): one-dimensional conduction through the layers, finite volumes in space and backward
// (implicit) Euler in time, five-minute steps (timeStep = 1/12 h).
//   nodes   each layer is cut into `divisions` cells of equal width; node m = 1..n is a cell,
//           nodes 0 and n+1 are the inner and the outer surface (no capacity of their own);
//   links   inside a layer λ/Δx; where two layers meet the two half cells in series; a surface
//           node to its cell 2λ/Δx, in series with the surface film h (0 for an insulated edge);
//   step    for every interior node  C_m (t_m' − t_m) = G_{m−1}(t_{m−1}' − t_m') + G_m(t_{m+1}' − t_m'),
//           C_m = Δx ρ c / Δt, primes the new temperatures, the fluid temperatures of the room
//           and of the sol-air entering the first and the last row through the films;
//   solve   the tridiagonal system by Thomas elimination (forward elimination, back
//           substitution); the surface temperatures then follow from their cell and the film.
// This is the "periodic heat transfer calculation" that GB 50176-2016 3.4.12, 3.4.13 and C.3.1
// leave to software; the mesh and the time scheme are the program's own choice.
//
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
