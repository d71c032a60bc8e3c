#pragma once
// CHOLMOD's supernodal Cholesky factorisation (SuiteSparse), loaded when the first bridge is
// solved: a command that solves none starts without it and the BLAS it brings.
#include <Eigen/SparseCore>

#include <vector>

namespace zelvin {

class CholmodLibrary {
  public:
    // The library of the process, loaded once; null when it cannot be loaded.
    static CholmodLibrary* Get();

    // Factorises the symmetric positive definite `a` (its lower triangle is read) and solves
    // it for every right-hand side. False when the matrix is not positive definite or memory
    // runs out.
    bool Solve(const Eigen::SparseMatrix<double>& a, const std::vector<Eigen::VectorXd>& rhs,
               std::vector<Eigen::VectorXd>& out);

  private:
    CholmodLibrary() = default;
    bool Load();
    struct Functions;
    Functions* functions_ = nullptr;
};

} // namespace zelvin
