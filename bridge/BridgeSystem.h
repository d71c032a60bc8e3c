#pragma once
// The linear system of a bridge field, for the solver and for the benchmark that times the
// factorisation alone.
#include "bridge/BridgeField.h"

#include <Eigen/SparseCore>

#include <string>
#include <vector>

namespace zelvin {

struct BridgeSystem {
    using Matrix = Eigen::SparseMatrix<double>;
    using Vector = Eigen::VectorXd;
    Matrix a;                // symmetric positive definite, its lower triangle stored
    std::vector<Vector> rhs; // one per environment but the last, each at 1 deg C
};

// The system of `grid` and, in `field`, the rows of its cells and the faces on environments
// (no temperatures yet). False with a message when the field cannot be solved.
bool AssembleBridgeSystem(const BridgeModel& model, const BridgeGrid& grid, BridgeField& field,
                          BridgeSystem& system, std::string& error);
// One factorisation and a solve per right-hand side.
bool SolveBridgeSystem(const BridgeSystem& system, BridgeSolverKind kind,
                       std::vector<BridgeSystem::Vector>& unit);

} // namespace zelvin
