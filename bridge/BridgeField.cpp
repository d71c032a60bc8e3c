#include "bridge/BridgeField.h"

#include "bridge/BridgeSystem.h"

#include "bridge/CholmodLibrary.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/SparseCholesky>

#include <cmath>

namespace zelvin {

namespace {

using SparseMatrix = BridgeSystem::Matrix;
using Vector = BridgeSystem::Vector;

// Marks the solid cells that are joined, through solid neighbours, to a face on an
// environment; the others float and would make the system singular.
std::vector<char> Anchored(const BridgeGrid& grid, const std::vector<BridgeFace>& faces) {
    const int nx = grid.nx(), ny = grid.ny();
    std::vector<char> seen(grid.code.size(), 0);
    std::vector<int> stack;
    for (const BridgeFace& f : faces)
        if (!seen[f.cell]) {
            seen[f.cell] = 1;
            stack.push_back(f.cell);
        }
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        const int i = c % nx, j = c / nx;
        const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= nx || n[1] < 0 || n[1] >= ny)
                continue;
            const int k = n[0] + nx * n[1];
            if (!seen[k] && grid.code[k] >= 0) {
                seen[k] = 1;
                stack.push_back(k);
            }
        }
    }
    return seen;
}

template <class Solver>
bool SolveAll(Solver& solver, const SparseMatrix& a, const std::vector<Vector>& rhs,
              std::vector<Vector>& out) {
    solver.compute(a);
    if (solver.info() != Eigen::Success)
        return false;
    for (const Vector& b : rhs) {
        out.push_back(solver.solve(b));
        if (solver.info() != Eigen::Success)
            return false;
    }
    return true;
}

} // namespace

bool AssembleBridgeSystem(const BridgeModel& model, const BridgeGrid& grid, BridgeField& field,
                          BridgeSystem& system, std::string& error) {
    field = BridgeField();
    const int nx = grid.nx(), ny = grid.ny();
    const std::size_t cells = grid.code.size();
    const int environments = static_cast<int>(model.Zones().size());
    const std::vector<int> zoneOf = model.ZoneOfRectangles();
    auto lambda = [&](int code) { return model.materials[code].conductivity; };

    // The faces on environments, inside the grid and along its edges.
    std::vector<BridgeFace>& faces = field.faces;
    auto faceOn = [&](int cell, int envCode, double halfWidthMm, double lengthMm, double fx, double fy) {
        if (envCode > kBridgeEnvironmentBase)
            return;
        const int e = BridgeEnvironmentOfCode(envCode);
        const double half = halfWidthMm / 1000 / lambda(grid.code[cell]);
        const double rs = model.environments[e].surfaceResistance;
        faces.push_back(
            {cell, e, zoneOf[e], lengthMm / 1000 / (half + rs), half / (half + rs), fx, fy, lengthMm});
    };
    for (int j = 0; j < ny; ++j) {
        const double dy = grid.y[j + 1] - grid.y[j], cy = (grid.y[j] + grid.y[j + 1]) / 2;
        for (int i = 0; i < nx; ++i) {
            const int c = i + nx * j;
            if (grid.code[c] < 0)
                continue;
            const double dx = grid.x[i + 1] - grid.x[i], cx = (grid.x[i] + grid.x[i + 1]) / 2;
            faceOn(c, i > 0 ? grid.code[c - 1] : grid.left[j], dx / 2, dy, grid.x[i], cy);
            faceOn(c, i + 1 < nx ? grid.code[c + 1] : grid.right[j], dx / 2, dy, grid.x[i + 1], cy);
            faceOn(c, j > 0 ? grid.code[c - nx] : grid.below[i], dy / 2, dx, cx, grid.y[j]);
            faceOn(c, j + 1 < ny ? grid.code[c + nx] : grid.above[i], dy / 2, dx, cx, grid.y[j + 1]);
        }
    }
    if (faces.empty()) {
        error = "没有一个实体表面与环境相接，无法计算温度";
        return false;
    }
    const std::vector<char> anchored = Anchored(grid, faces);
    field.unknown.assign(cells, -1);
    int n = 0;
    for (std::size_t c = 0; c < cells; ++c)
        if (grid.code[c] >= 0) {
            if (!anchored[c]) {
                error = "有实体既不与任何环境相接、也不经其他实体与环境相连，其温度无从确定；"
                        "请让它与环境或相连的实体接触，或删去它";
                return false;
            }
            field.unknown[c] = n++;
        }
    field.unknowns = n;

    // Conduction between neighbouring solid cells: the two half-cells in series. The matrix is
    // written straight in compressed columns, the lower triangle only (what the factorisations
    // read): a cell's unknown comes before those of its right and upper neighbours, so its
    // column holds its diagonal, then its right neighbour, then its upper one.
    auto conductance = [&](int c, int d, double halfC, double halfD, double lengthMm) {
        return lengthMm / 1000 / (halfC / 1000 / lambda(grid.code[c]) + halfD / 1000 / lambda(grid.code[d]));
    };
    SparseMatrix& a = system.a;
    a = SparseMatrix(n, n);
    std::int64_t entries = n;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int c = i + nx * j;
            if (grid.code[c] < 0)
                continue;
            entries += (i + 1 < nx && grid.code[c + 1] >= 0) + (j + 1 < ny && grid.code[c + nx] >= 0);
        }
    a.resizeNonZeros(static_cast<Eigen::Index>(entries));
    int* outer = a.outerIndexPtr();
    int* inner = a.innerIndexPtr();
    double* value = a.valuePtr();
    Vector diagonal = Vector::Zero(n);
    int at = 0;
    for (int j = 0; j < ny; ++j) {
        const double dy = grid.y[j + 1] - grid.y[j];
        for (int i = 0; i < nx; ++i) {
            const int c = i + nx * j;
            if (grid.code[c] < 0)
                continue;
            const int r = field.unknown[c];
            const double dx = grid.x[i + 1] - grid.x[i];
            outer[r] = at;
            inner[at++] = r; // the diagonal, summed below
            if (i + 1 < nx && grid.code[c + 1] >= 0) {
                const double g = conductance(c, c + 1, dx / 2, (grid.x[i + 2] - grid.x[i + 1]) / 2, dy);
                const int s = field.unknown[c + 1];
                diagonal[r] += g;
                diagonal[s] += g;
                inner[at] = s;
                value[at++] = -g;
            }
            if (j + 1 < ny && grid.code[c + nx] >= 0) {
                const double g = conductance(c, c + nx, dy / 2, (grid.y[j + 2] - grid.y[j + 1]) / 2, dx);
                const int s = field.unknown[c + nx];
                diagonal[r] += g;
                diagonal[s] += g;
                inner[at] = s;
                value[at++] = -g;
            }
        }
    }
    outer[n] = at;
    // One right-hand side per environment at 1 deg C; the responses add up to 1 everywhere,
    // so the last environment's needs no solve of its own.
    std::vector<Vector> rhs(std::max(1, environments - 1), Vector::Zero(n));
    for (const BridgeFace& f : faces) {
        const int r = field.unknown[f.cell];
        diagonal[r] += f.conductance;
        if (f.zone < environments - 1)
            rhs[f.zone][r] += f.conductance;
    }
    for (int r = 0; r < n; ++r)
        value[outer[r]] = diagonal[r];
    system.rhs = std::move(rhs);
    return true;
}

bool SolveBridgeSystem(const BridgeSystem& system, BridgeSolverKind kind,
                       std::vector<BridgeSystem::Vector>& unit) {
    const SparseMatrix& a = system.a;
    const std::vector<Vector>& rhs = system.rhs;
    const int n = static_cast<int>(a.rows());
    unit.clear();
    bool solved = false;
    switch (kind) {
    case BridgeSolverKind::Direct:
        // Without CHOLMOD (not installed), Eigen's own factorisation: slower on large grids.
        if (CholmodLibrary* cholmod = CholmodLibrary::Get()) {
            solved = cholmod->Solve(a, rhs, unit);
        } else {
            Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower> solver;
            solved = SolveAll(solver, a, rhs, unit);
        }
        break;
    case BridgeSolverKind::Simplicial: {
        Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower> solver;
        solved = SolveAll(solver, a, rhs, unit);
        break;
    }
    case BridgeSolverKind::Iterative: {
        Eigen::ConjugateGradient<SparseMatrix, Eigen::Lower, Eigen::IncompleteCholesky<double>> solver;
        solver.setTolerance(1e-10);
        solver.setMaxIterations(20 * n + 100);
        solved = SolveAll(solver, a, rhs, unit);
        break;
    }
    }
    return solved;
}

bool SolveBridgeField(const BridgeModel& model, BridgeGrid grid, BridgeSolverKind kind, BridgeField& field,
                      std::string& error) {
    BridgeSystem system;
    if (!AssembleBridgeSystem(model, grid, field, system, error))
        return false;
    std::vector<Vector> unit;
    if (!SolveBridgeSystem(system, kind, unit)) {
        error = "温度场的线性方程组求解失败";
        return false;
    }
    const int environments = static_cast<int>(model.Zones().size());
    const std::vector<int> zoneOf = model.ZoneOfRectangles();
    const int n = field.unknowns;
    const std::size_t cells = grid.code.size();
    const std::vector<BridgeFace>& faces = field.faces;
    if (environments - 1 < static_cast<int>(unit.size()))
        unit.resize(environments - 1); // a single environment: nothing to couple
    Vector last = Vector::Ones(n);
    for (const Vector& u : unit)
        last -= u;
    unit.push_back(last);

    // The heat flow from each environment for each unit case.
    field.response.assign(environments, std::vector<double>(environments, 0.0));
    for (int k = 0; k < environments; ++k)
        for (const BridgeFace& f : faces) {
            const double air = f.zone == k ? 1.0 : 0.0;
            field.response[k][f.zone] += f.conductance * (air - unit[k][field.unknown[f.cell]]);
        }
    std::vector<double> air(environments, 0.0);
    for (std::size_t e = 0; e < model.environments.size(); ++e)
        air[zoneOf[e]] = model.environments[e].temperature;
    field.temperature.assign(cells, NAN);
    for (std::size_t c = 0; c < cells; ++c) {
        const int r = field.unknown[c];
        if (r < 0)
            continue;
        double t = 0;
        for (int k = 0; k < environments; ++k)
            t += air[k] * unit[k][r];
        field.temperature[c] = t;
    }
    field.grid = std::move(grid);
    return true;
}

} // namespace zelvin
