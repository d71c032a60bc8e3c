#pragma once
#include "engine/CheckStatus.h"
#include "engine/FieldSize.h"
#include "engine/Rect.h"
#include "engine/StepFactor.h"

#include <array>
#include <span>

namespace zelvin {

struct DesignSection;

// The implicit solver of one section: the grid's conductances and capacities, the matrix of
// the step for the two surface coefficients, and the node temperatures it carries from step
// to step. Fixed capacity, no allocation; nothing outside reaches its arrays.
class TempFieldSolver {
  public:
    // Builds the solver for `columns` interior nodes of `layerSet` (arranged and gridded by the
    // checks): conductances from the section's λc, capacities from ρ and c for a step of
    // `timeStep` hours, the matrix for αi = `innerCoefficient` and αe = `outerCoefficient`, and
    // every node at `start`. Refused, with a message, for an outer edge of a kind the grid cannot
    // take.
    CheckStatus Prepare(const Rect& layerSet, int columns, float timeStep, const DesignSection& section,
                        float innerCoefficient, float outerCoefficient, float start);

    int columns() const { return n_; }
    float innerCoefficient() const { return hi_; }
    float outerCoefficient() const { return he_; }
    double conductance(int m) const { return conductance_[static_cast<std::size_t>(m)]; }
    double capacity(int m) const { return capacity_[static_cast<std::size_t>(m)]; }
    // The node temperatures t[0..n+1], surfaces included.
    std::span<const double> temperatures() const { return {temperature_.data(), NodeSpan()}; }
    std::span<double> temperatures() { return {temperature_.data(), NodeSpan()}; }

    // One implicit step whole, for any surface coefficients of the inner (L) and outer (R)
    // side: the matrix formed again and solved. No allocation, no test.
    void Step(double tL, double hL, double tR, double hR);
    // The matrix of every step with the solver's own coefficients, eliminated once.
    StepFactor<double> Factor() const;
    // After steps through the factor on temperatures(): the next step starts from them.
    void KeepTemperatures();
    // Whether `other` has the same matrix to the bit (the cases of a sweep that step together).
    bool SharesMatrixWith(const TempFieldSolver& other) const;

  private:
    std::size_t NodeSpan() const { return static_cast<std::size_t>(n_ >= 1 ? n_ + 2 : 0); }
    CheckStatus BuildConductancesAndCapacities(const Rect& layerSet, float timeStep,
                                               const DesignSection& section);
    void BuildBaseMatrix();

    int n_ = 0;
    float hi_ = 0, he_ = 0;
    // Double precision throughout: thin layers that conduct far more than they store in one
    // step lose the whole of their storage term in 32-bit floats.
    std::array<double, kNodeCount> conductance_{};
    std::array<double, kNodeCount> capacity_{};
    std::array<std::array<double, 4>, kNodeCount> baseMatrix_{};
    std::array<std::array<double, 4>, kNodeCount> workMatrix_{};
    std::array<double, kNodeCount> previousTemperature_{};
    std::array<double, kNodeCount> temperature_{};
};

} // namespace zelvin
