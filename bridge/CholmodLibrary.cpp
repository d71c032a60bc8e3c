#include "bridge/CholmodLibrary.h"

#include <cholmod.h>
#include <dlfcn.h>

#include <cstdlib>

namespace zelvin {

struct CholmodLibrary::Functions {
    int (*start)(cholmod_common*) = nullptr;
    int (*finish)(cholmod_common*) = nullptr;
    cholmod_factor* (*analyze)(cholmod_sparse*, cholmod_common*) = nullptr;
    int (*factorize)(cholmod_sparse*, cholmod_factor*, cholmod_common*) = nullptr;
    cholmod_dense* (*solve)(int, cholmod_factor*, cholmod_dense*, cholmod_common*) = nullptr;
    int (*freeFactor)(cholmod_factor**, cholmod_common*) = nullptr;
    int (*freeDense)(cholmod_dense**, cholmod_common*) = nullptr;
};

CholmodLibrary* CholmodLibrary::Get() {
    static CholmodLibrary* library = [] {
        static CholmodLibrary instance;
        return instance.Load() ? &instance : nullptr;
    }();
    return library;
}

bool CholmodLibrary::Load() {
    // CHOLMOD's OpenMP loops run on a fixed number of threads that wait by spinning: on a
    // loaded machine the factorisation then takes several times as long as on one thread. The
    // OpenMP run-time reads its thread limit when it is loaded, with CHOLMOD; the limit is set
    // for that moment only (a limit the user set stays as it is).
    const bool limit = !dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD) && !std::getenv("OMP_THREAD_LIMIT");
    if (limit)
        setenv("OMP_THREAD_LIMIT", "1", 0);
    // The run-time library of the SuiteSparse the program was built with (its ABI major).
    void* handle = dlopen("libcholmod.so.3", RTLD_NOW | RTLD_LOCAL);
    if (limit)
        unsetenv("OMP_THREAD_LIMIT");
    if (!handle)
        return false;
    static Functions f;
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        return slot != nullptr;
    };
    if (!find(f.start, "cholmod_start") || !find(f.finish, "cholmod_finish") ||
        !find(f.analyze, "cholmod_analyze") || !find(f.factorize, "cholmod_factorize") ||
        !find(f.solve, "cholmod_solve") || !find(f.freeFactor, "cholmod_free_factor") ||
        !find(f.freeDense, "cholmod_free_dense"))
        return false; // the handle stays open: nothing else would use it
    functions_ = &f;
    return true;
}

bool CholmodLibrary::Solve(const Eigen::SparseMatrix<double>& a, const std::vector<Eigen::VectorXd>& rhs,
                           std::vector<Eigen::VectorXd>& out) {
    const Functions& f = *functions_;
    cholmod_common common;
    if (!f.start(&common))
        return false;
    // AMD alone: on these grids METIS (CHOLMOD's second try) saves a sixth of the fill but
    // takes several times as long as the whole factorisation to order.
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_AMD;
    common.supernodal = CHOLMOD_SUPERNODAL;
    common.print = 0;

    // CHOLMOD reads the matrix without changing it: a compressed one is handed over as it is.
    Eigen::SparseMatrix<double> copy;
    if (!a.isCompressed()) {
        copy = a;
        copy.makeCompressed();
    }
    auto& matrix = const_cast<Eigen::SparseMatrix<double>&>(a.isCompressed() ? a : copy);
    cholmod_sparse sparse{};
    sparse.nrow = sparse.ncol = static_cast<std::size_t>(matrix.rows());
    sparse.nzmax = static_cast<std::size_t>(matrix.nonZeros());
    sparse.p = matrix.outerIndexPtr();
    sparse.i = matrix.innerIndexPtr();
    sparse.x = matrix.valuePtr();
    sparse.stype = -1; // symmetric, the lower triangle read
    sparse.itype = CHOLMOD_INT;
    sparse.xtype = CHOLMOD_REAL;
    sparse.dtype = CHOLMOD_DOUBLE;
    sparse.sorted = 1;
    sparse.packed = 1;

    bool ok = false;
    cholmod_factor* factor = f.analyze(&sparse, &common);
    if (factor && f.factorize(&sparse, factor, &common) && common.status == CHOLMOD_OK) {
        ok = true;
        for (const Eigen::VectorXd& b : rhs) {
            Eigen::VectorXd copy = b;
            cholmod_dense dense{};
            dense.nrow = dense.d = dense.nzmax = static_cast<std::size_t>(copy.size());
            dense.ncol = 1;
            dense.x = copy.data();
            dense.xtype = CHOLMOD_REAL;
            dense.dtype = CHOLMOD_DOUBLE;
            cholmod_dense* x = f.solve(CHOLMOD_A, factor, &dense, &common);
            if (!x) {
                ok = false;
                break;
            }
            out.push_back(Eigen::Map<Eigen::VectorXd>(static_cast<double*>(x->x), copy.size()));
            f.freeDense(&x, &common);
        }
    }
    if (factor)
        f.freeFactor(&factor, &common);
    f.finish(&common);
    return ok;
}

} // namespace zelvin
