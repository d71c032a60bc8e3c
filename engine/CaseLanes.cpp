#include "engine/CaseLanes.h"

#include "engine/StepFactor.h"

#include <array>
#include <cmath>
#include <cstring>

namespace zelvin {

namespace {

constexpr int kDays = 10;
constexpr int L = CaseLanes::kLanes;

// The portable lanes: element-wise operations on an array.
struct ArrayLanes {
    std::array<double, L> v{};
    double& operator[](int i) { return v[static_cast<std::size_t>(i)]; }
    double operator[](int i) const { return v[static_cast<std::size_t>(i)]; }
};
inline ArrayLanes operator+(ArrayLanes a, const ArrayLanes& b) {
    for (int i = 0; i < L; ++i)
        a[i] = a[i] + b[i];
    return a;
}
inline ArrayLanes operator-(ArrayLanes a, const ArrayLanes& b) {
    for (int i = 0; i < L; ++i)
        a[i] = a[i] - b[i];
    return a;
}
inline ArrayLanes operator*(ArrayLanes a, const ArrayLanes& b) {
    for (int i = 0; i < L; ++i)
        a[i] = a[i] * b[i];
    return a;
}
inline ArrayLanes operator/(ArrayLanes a, const ArrayLanes& b) {
    for (int i = 0; i < L; ++i)
        a[i] = a[i] / b[i];
    return a;
}

#if defined(__GNUC__) || defined(__clang__)
// The compiler's vector of eight doubles; it uses whatever vector unit the target has.
typedef double VectorLanes __attribute__((vector_size(L * sizeof(double))));
#define ZELVIN_HAVE_VECTOR_LANES 1
#endif

// Every lane of v set to x (filled in place: no vector crosses a call).
template <class V> void Fill(V& v, double x) {
    for (int i = 0; i < L; ++i)
        v[i] = x;
}

// The factor of the first field's step in every lane.
template <class V> StepFactor<V> Broadcast(const StepFactor<double>& d) {
    StepFactor<V> v;
    v.n = d.n;
    for (int k = 1; k <= d.n; ++k) {
        Fill(v.scale[k], d.scale[k]);
        Fill(v.lower[k], d.lower[k]);
        Fill(v.upper[k], d.upper[k]);
    }
    Fill(v.innerFilm, d.innerFilm);
    Fill(v.outerFilm, d.outerFilm);
    Fill(v.q0, d.q0);
    Fill(v.qn, d.qn);
    Fill(v.hL, d.hL);
    Fill(v.hR, d.hR);
    Fill(v.hLq0, d.hLq0);
    Fill(v.hRqn, d.hRqn);
    return v;
}

template <class V>
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline void
RunLanes(std::span<TempField* const> fields) {
    TempField& first = *fields[0];
    const int n = first.columnCount;
    const int nodes = n + 2;
    const int count = static_cast<int>(fields.size());
    const int steps = StepsPerHour(first.timeStep);
    const StepFactor<V> factor = Broadcast<V>(first.solver.Factor());
    // A lane without a case repeats the first case; its results are not kept.
    auto field = [&](int lane) -> TempField& {
        return *fields[static_cast<std::size_t>(lane < count ? lane : 0)];
    };

    std::array<V, kNodeCount> t{};
    for (int k = 0; k < nodes; ++k)
        for (int lane = 0; lane < L; ++lane)
            t[k][lane] = field(lane).solver.temperatures()[static_cast<std::size_t>(k)];

    // Every simulated day has the same boundary series: formed on the first day, kept for the
    // others (forming them again gives the same values).
    std::array<V, kSamplesPerDay> innerAir{}, outerAir{};
    std::array<StepBoundary, L> fluid{};
    std::array<float, L> residual{};
    for (int day = 1; day <= kDays; ++day) {
        const bool lastDay = day == kDays;
        const bool keepRows = DayKeepsHistoryRows(day, kDays);
        auto storeRow = [&](int k) {
            if (!keepRows)
                return;
            for (int lane = 0; lane < count; ++lane) {
                auto& row = field(lane).fieldHistory[static_cast<std::size_t>(k)];
                float& r = residual[static_cast<std::size_t>(lane)];
                for (int node = 0; node < nodes; ++node) {
                    const float v = static_cast<float>(t[node][lane]);
                    if (lastDay) {
                        const float d = std::fabs(v - row[node]);
                        if (d > r)
                            r = d;
                    }
                    row[node] = v;
                }
            }
        };
        storeRow(0);
        if (day == 1)
            for (int lane = 0; lane < count; ++lane)
                field(lane).FormFirstSample(field(lane).solver.outerCoefficient());
        for (int hour = 0; hour < 24; ++hour) {
            for (int j = 1; j <= steps; ++j) {
                const std::size_t sample = static_cast<std::size_t>(steps * hour + j);
                if (day == 1) {
                    for (int lane = 0; lane < L; ++lane) {
                        TempField& f = field(lane);
                        // A lane without a case repeats the first case's boundary.
                        if (lane < count)
                            fluid[static_cast<std::size_t>(lane)] =
                                f.FormSample(hour, j, f.solver.outerCoefficient());
                        else
                            fluid[static_cast<std::size_t>(lane)] = fluid[0];
                        innerAir[sample][lane] = fluid[static_cast<std::size_t>(lane)].inner;
                        outerAir[sample][lane] = fluid[static_cast<std::size_t>(lane)].outer;
                    }
                }
                const V tL = innerAir[sample], tR = outerAir[sample];
                FactoredStep<V>(factor, t.data(), tL, tR);
                storeRow(steps * hour + j);
            }
        }
    }
    for (int lane = 0; lane < count; ++lane) {
        TempField& f = field(lane);
        const std::span<double> kept = f.solver.temperatures();
        for (int k = 0; k < nodes; ++k)
            kept[static_cast<std::size_t>(k)] = t[k][lane];
        f.solver.KeepTemperatures();
        f.periodicResidual = residual[static_cast<std::size_t>(lane)];
    }
}

#ifdef ZELVIN_HAVE_VECTOR_LANES
// The vector lanes compiled for the wider vector units too, the widest the processor has
// chosen when the program starts. The operations are the same in every version (no fused
// multiply-add: the engine is built without contraction), so are the results.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void RunVectorLanes(std::span<TempField* const> fields) {
    RunLanes<VectorLanes>(fields);
}
#endif

bool Runnable(std::span<TempField* const> fields) {
    if (fields.empty() || fields.size() > static_cast<std::size_t>(L))
        return false;
    const int n = fields[0]->columnCount;
    if (n < 1 || n > kMaxColumns)
        return false;
    for (TempField* f : fields)
        if (!CaseLanes::ShareSolver(*fields[0], *f))
            return false;
    return true;
}

// What cannot step together steps alone.
void RunAlone(std::span<TempField* const> fields) {
    for (TempField* f : fields)
        f->RunDesignDays();
}

} // namespace

bool CaseLanes::ShareSolver(const TempField& a, const TempField& b) {
    const int n = a.columnCount;
    if (b.columnCount != n || n < 1 || n > kMaxColumns || a.solver.columns() != n)
        return false;
    return a.timeStep == b.timeStep && a.solver.SharesMatrixWith(b.solver);
}

void CaseLanes::RunDesignDays(std::span<TempField* const> fields) {
#ifdef ZELVIN_HAVE_VECTOR_LANES
    // One case alone is cheaper on its own than in a vector of eight lanes.
    if (fields.size() == 1 || !Runnable(fields))
        return RunAlone(fields);
    RunVectorLanes(fields);
#else
    RunDesignDaysPortable(fields);
#endif
}

void CaseLanes::RunDesignDaysPortable(std::span<TempField* const> fields) {
    if (!Runnable(fields))
        return RunAlone(fields);
    RunLanes<ArrayLanes>(fields);
}

} // namespace zelvin
