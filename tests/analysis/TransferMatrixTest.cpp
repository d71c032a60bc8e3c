#include "analysis/TransferMatrix.h"

#include "engine/TempField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace zelvin {
namespace {

const HarmonicLayer kBrick{0.240, 0.81, 1800, 1.05};
const HarmonicLayer kConcrete{0.200, 1.74, 2500, 0.92};
const HarmonicLayer kInsulation{0.080, 0.042, 30, 1.38};
const HarmonicLayer kPlaster{0.020, 0.87, 1700, 1.05};

double StorageOf(const HarmonicLayer& l) {
    // S = sqrt(2 pi lambda rho c / T) for the day's period.
    return std::sqrt(2.0 * std::numbers::pi * l.conductivity * l.density * l.specificHeatKJ * 1000.0 /
                     kDaySeconds);
}

struct Section {
    const char* name;
    std::vector<HarmonicLayer> layers;
    double hi, he;
};

class SectionProperties : public ::testing::TestWithParam<Section> {};

TEST_P(SectionProperties, DeterminantIsOneForEveryHarmonic) {
    const Section& s = GetParam();
    for (int n : {1, 2, 5, 13, 50}) {
        const HeatTransferMatrix z = SectionMatrix(s.layers, s.hi, s.he, kDaySeconds / n);
        // Short periods make the entries large; the difference of their products keeps only
        // the digits the doubles leave.
        const double tolerance = 1e-12 * std::max(1.0, std::abs(z.z11 * z.z22));
        EXPECT_LT(std::abs(z.Determinant() - 1.0), tolerance) << "harmonic " << n;
    }
}

TEST_P(SectionProperties, TransmittanceTendsToSteadyKForLongPeriods) {
    const Section& s = GetParam();
    const double k = SteadyTransmittance(s.layers, s.hi, s.he);
    const HarmonicProperties longPeriod = ComputeHarmonicProperties(s.layers, s.hi, s.he, 1e11);
    EXPECT_NEAR(longPeriod.transmittance, k, 1e-6 * k);
    EXPECT_NEAR(longPeriod.decrementFactor, 1.0, 1e-6);
    // And a daily wave is damped: below K, lagging by less than a day.
    const HarmonicProperties day = ComputeHarmonicProperties(s.layers, s.hi, s.he);
    EXPECT_LT(day.transmittance, k);
    EXPECT_GT(day.timeShiftHours, 0.0);
    EXPECT_LT(day.timeShiftHours, 24.0);
}

TEST_P(SectionProperties, ReversingTheSectionSwapsTheAdmittancesOnly) {
    const Section& s = GetParam();
    std::vector<HarmonicLayer> reversed(s.layers.rbegin(), s.layers.rend());
    const HarmonicProperties a = ComputeHarmonicProperties(s.layers, s.hi, s.he);
    const HarmonicProperties b = ComputeHarmonicProperties(reversed, s.he, s.hi);
    EXPECT_NEAR(a.transmittance, b.transmittance, 1e-12);
    EXPECT_NEAR(a.timeShiftHours, b.timeShiftHours, 1e-9);
    EXPECT_NEAR(a.admittanceInner, b.admittanceOuter, 1e-9);
    EXPECT_NEAR(a.arealHeatCapacityInner, b.arealHeatCapacityOuter, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionProperties,
    ::testing::Values(Section{"brick", {kBrick}, 8.7, 19},
                      Section{"plasteredConcreteInsulated", {kPlaster, kConcrete, kInsulation}, 8.7, 23},
                      Section{"insulationInside", {kInsulation, kConcrete}, 8.7, 19}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransferMatrix, VeryThickLayerHasItsStorageCoefficientAsAdmittance) {
    for (const HarmonicLayer& base : {kBrick, kConcrete, kInsulation}) {
        HarmonicLayer thick = base;
        thick.thicknessM = 25.0 * PenetrationDepth(base, kDaySeconds);
        const std::vector<HarmonicLayer> one{thick};
        const HeatTransferMatrix z = LayersMatrix(one, kDaySeconds);
        const double s = StorageOf(base);
        EXPECT_NEAR(std::abs(InnerAdmittance(z)), s, 1e-9 * s);
        EXPECT_NEAR(std::abs(OuterAdmittance(z)), s, 1e-9 * s);
        // The surface temperature lags its heat flow by an eighth of the period.
        EXPECT_NEAR(std::arg(InnerAdmittance(z)), std::numbers::pi / 4, 1e-9);
        // With the stored S of the program (0.27 sqrt(lambda rho c)) to its three figures.
        EXPECT_NEAR(s, 0.27 * std::sqrt(base.conductivity * base.density * base.specificHeatKJ), 0.01 * s);
    }
}

TEST(TransferMatrix, BrickWallDecrementFactorAndTimeShift) {
    const std::vector<HarmonicLayer> wall{kBrick};
    const HarmonicProperties p = ComputeHarmonicProperties(wall, 8.7, 19);
    EXPECT_NEAR(p.steadyK, 2.156, 0.001);
    EXPECT_NEAR(p.decrementFactor, 0.363, 0.002);
    EXPECT_NEAR(p.timeShiftHours, 8.15, 0.02);
    EXPECT_NEAR(p.transmittance, p.decrementFactor * p.steadyK, 1e-12);
}

TEST(TransferMatrix, ThinLayerMatrixIsItsResistance) {
    HarmonicLayer thin = kPlaster;
    thin.thicknessM = 1e-6;
    const HeatTransferMatrix z = LayerMatrix(thin, kDaySeconds);
    EXPECT_NEAR(z.z12.real(), -thin.thicknessM / thin.conductivity, 1e-12);
    EXPECT_NEAR(z.z12.imag(), 0.0, 1e-12);
    EXPECT_NEAR(z.z11.real(), 1.0, 1e-9);
}

TEST(TransferMatrix, ArealHeatCapacityOfALightThinLayerIsItsStoredHeat) {
    // For a thin layer between stiff films, kappa tends to rho c d.
    HarmonicLayer l = kConcrete;
    l.thicknessM = 0.01;
    const std::vector<HarmonicLayer> one{l};
    const HarmonicProperties p = ComputeHarmonicProperties(one, 1e9, 1e9);
    const double rhoCD = l.density * l.specificHeatKJ * l.thicknessM; // kJ/(m2 K)
    EXPECT_NEAR(p.arealHeatCapacityInner, rhoCD / 2, 0.01 * rhoCD);
    EXPECT_NEAR(p.arealHeatCapacityOuter, rhoCD / 2, 0.01 * rhoCD);
}

TEST(TransferMatrix, AHigherHarmonicIsDampedHarderAndLagsLessThanItsPeriod) {
    const std::vector<HarmonicLayer> wall{kBrick};
    const HarmonicProperties day = ComputeHarmonicProperties(wall, 8.7, 19);
    const HarmonicProperties second = ComputeHarmonicProperties(wall, 8.7, 19, kDaySeconds / 2);
    // The inner surface follows an outdoor harmonic with the amplitude ratio |Y12| / h_i.
    EXPECT_LT(second.transmittance, day.transmittance);
    EXPECT_GT(second.decrementFactor, 0.0);
    EXPECT_LT(second.timeShiftHours, 12.0);
    EXPECT_GE(second.timeShiftHours, 0.0);
}

TEST(TransferMatrix, LayersOfAModelComeFromTheRoomOutwardWithoutDeletedOnes) {
    auto field = std::make_unique<TempField>();
    auto put = [&](int slot, float left, float right, float lambda, int deleted) {
        Layer r{};
        r.xLeft = left;
        r.xRight = right;
        r.conductivity = lambda;
        r.density = 1000;
        r.specificHeat = 1;
        field->layerSet.layers[slot] = r;
        field->layerSet.layerFlags[slot] = LayerFlags{static_cast<std::uint8_t>(deleted), 0, 0};
    };
    put(0, 300, 340, 0.5, 0);
    put(1, 100, 300, 1.5, 0);
    put(2, 340, 400, 9.0, 1);
    field->layerSet.layerCount = 3;
    const std::vector<HarmonicLayer> layers = HarmonicLayersOf(DesignSection::AsEntered(field->layerSet));
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_NEAR(layers[0].thicknessM, 0.2, 1e-9);
    EXPECT_FLOAT_EQ(layers[0].conductivity, 1.5f);
    EXPECT_NEAR(layers[1].thicknessM, 0.04, 1e-9);
}

TEST(TransferMatrix, RefusesWhatItCannotCompute) {
    std::vector<HarmonicLayer> ok{kBrick};
    EXPECT_TRUE(IsHarmonicComputable(ok, 8.7, 19));
    EXPECT_FALSE(IsHarmonicComputable({}, 8.7, 19));
    EXPECT_FALSE(IsHarmonicComputable(ok, 0, 19));
    EXPECT_FALSE(IsHarmonicComputable(ok, 8.7, std::nan("")));
    for (double HarmonicLayer::*member : {&HarmonicLayer::thicknessM, &HarmonicLayer::conductivity,
                                          &HarmonicLayer::density, &HarmonicLayer::specificHeatKJ}) {
        std::vector<HarmonicLayer> bad{kBrick};
        bad[0].*member = 0;
        EXPECT_FALSE(IsHarmonicComputable(bad, 8.7, 19));
    }
}

} // namespace
} // namespace zelvin
