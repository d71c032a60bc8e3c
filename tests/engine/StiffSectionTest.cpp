// Thin layers that conduct far more than they store in one step (metal sheets, finely divided)
// against the periodic solution of the same scheme, formed here independently in long double.
#include "EngineTestSupport.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelvin {
namespace {

using Real = long double;

// Both heats count as positive on the way towards the room, so over a closed day they must be
// equal.
struct PeriodicDay {
    std::vector<Real> innerSurface; // samples 0..287
    std::vector<Real> outerSurface;
    Real innerHeat = 0; // Wh/m2 into the room over the day
    Real outerHeat = 0; // Wh/m2 into the section at the outer surface
};

// Backward Euler on the cell-centred grid of the layers (half cells at both surfaces, the
// films in series with them), five-minute steps driven by the run's own boundary samples,
// repeated from the run's start value until a day no longer changes the field.
PeriodicDay SolvePeriodic(const TempField& f) {
    // One entry per cell, from the room outwards. Layers disappear here; what remains of them are
    // the cell values that the links are formed from.
    std::vector<Real> width, lambda, storage;
    for (int i = 0; i < f.layerSet.layerCount; ++i) {
        const Layer& l = f.layerSet.layers[i];
        const Real dx = static_cast<Real>(l.xRight - l.xLeft) / 1000 / l.divisions;
        for (int k = 0; k < l.divisions; ++k) {
            width.push_back(dx);
            lambda.push_back(l.conductivity);
            // Heat a cell takes up per kelvin in a 300 s step; the factor 1000 turns kJ into J.
            // For 1 mm of aluminium in 10 cells: 0.0001 x 2700 x 0.92 x 1000 / 300 = 0.83, while
            // the link between two such cells is 203 / 0.0001 = 2.03 million. That ratio is what
            // makes these sections stiff.
            storage.push_back(dx * l.density * l.specificHeat * 1000 / 300); // W/(m2 K) per step
        }
    }
    const int n = static_cast<int>(width.size());
    const Real hi = f.innerCoefficient, he = f.outerCoefficient;
    const Real qIn = 2 * lambda[0] / width[0], qOut = 2 * lambda[n - 1] / width[n - 1];
    // Half cell and film in series, so a surface has no storage and no unknown of its own.
    const Real uIn = qIn * hi / (qIn + hi), uOut = qOut * he / (qOut + he);
    std::vector<Real> link(n + 1, 0); // link[m]: between cell m-1 and cell m
    // Two half cells in series. For equal neighbours this is lambda / dx; where layers meet, each
    // side counts with its own resistance.
    for (int m = 1; m < n; ++m)
        link[m] = 1 / (width[m - 1] / (2 * lambda[m - 1]) + width[m] / (2 * lambda[m]));
    link[0] = uIn;
    link[n] = uOut;

    std::vector<Real> t(n, f.hourlyMin), diag(n), rhs(n);
    // One implicit step: the new temperatures stand on both sides of the links, so a tridiagonal
    // system is solved. With a single cell, m is first and last at once, both air terms enter its
    // row, and the two sweeps below do nothing.
    auto step = [&](Real ti, Real te) {
        for (int m = 0; m < n; ++m) {
            diag[m] = storage[m] + link[m] + link[m + 1];
            rhs[m] = storage[m] * t[m] + (m == 0 ? uIn * ti : 0) + (m == n - 1 ? uOut * te : 0);
        }
        // The off-diagonal entries are -link[m], which is why the elimination subtracts from the
        // diagonal but adds to the right-hand side.
        for (int m = 1; m < n; ++m) {
            const Real w = link[m] / diag[m - 1];
            diag[m] -= w * link[m];
            rhs[m] += w * rhs[m - 1];
        }
        t[n - 1] = rhs[n - 1] / diag[n - 1];
        for (int m = n - 2; m >= 0; --m)
            t[m] = (rhs[m] + link[m + 1] * t[m + 1]) / diag[m];
    };
    // A massless surface balances the flow through the half cell against the flow through the
    // film, so it is the mean of both temperatures weighted by their conductances.
    auto inner = [&](Real ti) { return (t[0] * qIn + ti * hi) / (hi + qIn); };
    auto outer = [&](Real te) { return (t[n - 1] * qOut + te * he) / (he + qOut); };

    PeriodicDay day;
    // Light sections close after a few days and heavy ones later; the loop ends at the first day
    // that moves no cell by 1e-12 K.
    for (int d = 0; d < 2000; ++d) {
        const std::vector<Real> start = t;
        day = PeriodicDay{};
        // Sample 0 is the state the previous day ended with, so no step precedes it. The 287 steps
        // here and the one after the loop make up 288.
        for (int k = 0; k < 288; ++k) {
            if (k > 0)
                step(f.indoorAirSeries[k], f.solAirSeries[k]);
            day.innerSurface.push_back(inner(f.indoorAirSeries[k]));
            day.outerSurface.push_back(outer(f.solAirSeries[k]));
            // Each sample stands for five minutes, a twelfth of an hour, which gives Wh.
            day.innerHeat += (day.innerSurface.back() - f.indoorAirSeries[k]) * hi / 12;
            day.outerHeat += (f.solAirSeries[k] - day.outerSurface.back()) * he / 12;
        }
        step(f.indoorAirSeries[288], f.solAirSeries[288]);
        Real change = 0;
        for (int m = 0; m < n; ++m)
            change = std::max(change, std::fabs(t[m] - start[m]));
        if (change < 1e-12L)
            break;
    }
    return day;
}

// Declared after SolvePeriodic because there the name still means the engine's layer; from here on
// it means this short form with a thickness in place of two edges.
struct Layer {
    float mm;
    int divisions;
    test::Material material;
};

// Conductivity, density, specific heat in kJ/(kg K), and the storage coefficient, which is left at
// 0 since the comparison rests on temperatures and heat alone.
constexpr test::Material kAluminium{203.0f, 2700.0f, 0.92f, 0.0f};
constexpr test::Material kSteel{58.2f, 7850.0f, 0.48f, 0.0f};
constexpr test::Material kCopper{407.0f, 8500.0f, 0.42f, 0.0f};
constexpr test::Material kPolystyrene{0.042f, 30.0f, 1.38f, 0.0f};
constexpr test::Material kConcrete{1.74f, 2500.0f, 0.92f, 0.0f};

struct StiffCase {
    const char* name;
    std::vector<Layer> layers;
};

class StiffSection : public ::testing::TestWithParam<StiffCase> {};

TEST_P(StiffSection, MatchesThePeriodicSolutionAndBalancesItsHeat) {
    auto field = test::MakeDocumentField();
    float x = 100;
    for (const Layer& l : GetParam().layers) {
        test::AddTestLayer(*field, x, x + l.mm, l.divisions, l.material);
        x += l.mm;
    }
    // A parabola that is 0 at 6 and 18 h and 60 x 6 x 6 = 2160 at noon, so the outer cells get a
    // strong load.
    for (int h = 6; h <= 18; ++h)
        field->solarHourly[h] = 60.0f * static_cast<float>((h - 6) * (18 - h));
    field->CloseDay();
    ScopedMessageRecorder messages;
    ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), RunContext{}), 1)
        << messages.messages().front();

    // Solved after the run, because it takes its start value and air temperatures from the series
    // the run has left in the field.
    const PeriodicDay exact = SolvePeriodic(*field);
    const int outer = field->columnCount + 1;
    Real worst = 0;
    for (int k = 0; k < 288; ++k) {
        worst = std::max(worst, std::fabs(field->fieldHistory[k][0] - exact.innerSurface[k]));
        worst = std::max(worst, std::fabs(field->fieldHistory[k][outer] - exact.outerSurface[k]));
    }
    EXPECT_LT(worst, 0.05L);
    const float in = field->dailyHeat[0], out = field->dailyHeat[1];
    // Two separate demands: the run's heats agree with each other, and they agree with the
    // independent solution. A scheme could balance and still be wrong in size.
    EXPECT_NEAR(in, out, 0.01f * std::fabs(in));
    EXPECT_NEAR(in, static_cast<float>(exact.innerHeat), 0.01f * std::fabs(in));
}

// The names consist of letters and digits because they become part of the test names. The sheet in
// 1 cell covers the case where both films meet in one row.
INSTANTIATE_TEST_SUITE_P(
    Cases, StiffSection,
    ::testing::Values(
        StiffCase{"aluminium1mmIn10CellsPolystyreneConcrete",
                  {{1, 10, kAluminium}, {50, 10, kPolystyrene}, {100, 20, kConcrete}}},
        StiffCase{"aluminium1mmIn5Cells", {{1, 5, kAluminium}, {50, 10, kPolystyrene}, {100, 20, kConcrete}}},
        StiffCase{"aluminium1mmIn20Cells",
                  {{1, 20, kAluminium}, {50, 10, kPolystyrene}, {100, 20, kConcrete}}},
        StiffCase{"steel1mmIn10Cells", {{1, 10, kSteel}, {50, 10, kPolystyrene}, {100, 20, kConcrete}}},
        StiffCase{"concretePolystyreneAluminiumOutside",
                  {{100, 20, kConcrete}, {50, 10, kPolystyrene}, {1, 10, kAluminium}}},
        StiffCase{"copper300mmIn60Cells", {{300, 60, kCopper}}},
        StiffCase{"steelSheetIn1Cell", {{0.5f, 1, kSteel}}},
        StiffCase{"steelSheetIn5Cells", {{0.5f, 5, kSteel}}},
        StiffCase{"steelSheetIn50Cells", {{0.5f, 50, kSteel}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvin
