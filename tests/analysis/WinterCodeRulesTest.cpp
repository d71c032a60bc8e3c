// The code's rules the winter checks follow, each with its table of cases.
#include "analysis/VapourPressure.h"
#include "analysis/WinterInsulation.h"
#include "analysis/WinterRules.h"
#include "engine/CodeLimits.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

TEST(WinterCodeRules, OutdoorTemperatureFollowsTheInertiaOfTheSection) {
    // Harbin's station pair: tw -22.7, te,min -30.9.
    struct Case {
        double d;
        OutdoorTemperatureType type;
        double te;
    };
    const Case cases[] = {
        {6.0, OutdoorTemperatureType::I, -22.7},
        {5.99, OutdoorTemperatureType::II, 0.6 * -22.7 + 0.4 * -30.9},
        {4.1, OutdoorTemperatureType::II, 0.6 * -22.7 + 0.4 * -30.9},
        {4.09, OutdoorTemperatureType::III, 0.3 * -22.7 + 0.7 * -30.9},
        {1.6, OutdoorTemperatureType::III, 0.3 * -22.7 + 0.7 * -30.9},
        {1.59, OutdoorTemperatureType::IV, -30.9},
    };
    for (const Case& c : cases) {
        const WinterOutdoorTemperature t = OutdoorTemperatureByInertia(c.d, -22.7, -30.9);
        EXPECT_EQ(t.type, c.type) << c.d;
        EXPECT_DOUBLE_EQ(t.te, c.te) << c.d;
    }
    EXPECT_STREQ(OutdoorTemperatureTypeName(OutdoorTemperatureType::III), "Ⅲ");
}

TEST(WinterCodeRules, SurfaceResistancesBySurfaceAndAltitude) {
    struct Case {
        WinterOuterSurface outer;
        double altitude;
        double ri, re;
        bool ribbed = false; // a ceiling with ribs h/s > 0.3
    };
    using S = WinterOuterSurface;
    const Case cases[] = {
        {S::OutdoorAir, 0, 0.13, 0.04, true},
        {S::UnheatedWithWindows, 3001, 0.14, 0.09, true},
        {S::OutdoorAir, 3648.7, 0.15, 0.06, true},
        {S::OutdoorAir, 4200, 0.16, 0.06, true},
        {S::OutdoorAir, 4800, 0.18, 0.06, true},
        {S::OutdoorAir, 0, 0.11, 0.04},
        {S::UnheatedWithWindows, 0, 0.11, 0.08},
        {S::UnheatedWithoutWindows, 0, 0.11, 0.17},
        {S::OutdoorAir, 3000, 0.11, 0.04},
        {S::OutdoorAir, 3001, 0.13, 0.05},
        {S::OutdoorAir, 3648.7, 0.13, 0.06}, // 拉萨
        {S::UnheatedWithWindows, 3648.7, 0.13, 0.09},
        {S::UnheatedWithoutWindows, 3648.7, 0.13, 0.17},
        {S::OutdoorAir, 4200, 0.14, 0.06},
        {S::UnheatedWithWindows, 4800, 0.15, 0.11},
        {S::OutdoorAir, 5600, 0.15, 0.06},
    };
    for (const Case& c : cases) {
        const SurfaceResistances r = WinterSurfaceResistances(c.outer, c.altitude, c.ribbed);
        EXPECT_DOUBLE_EQ(r.inner, c.ri) << c.altitude << (c.ribbed ? " ribbed" : "");
        EXPECT_DOUBLE_EQ(r.outer, c.re) << c.altitude;
    }
    EXPECT_EQ(WinterSurfaceResistances(S::OutdoorAir, 3648.7).clause, "表B.4.2（海拔 3501~4000 m）");
    EXPECT_EQ(WinterSurfaceResistances(S::OutdoorAir, 0, true).clause, "表B.4.1（有肋顶棚 h/s > 0.3）");
}

// A wall that meets the comfort limit while its inner surface is below the dew point of a humid
// room: the code fails it where te is below 0.9 (7.2.1, 7.2.3).
TEST(WinterCodeRules, AnInnerSurfaceBelowTheDewPointFailsTheResult) {
    WinterLayer l;
    l.name = "墙体";
    l.thickness = 0.24;
    l.conductivity = 0.24 / 0.95;
    l.density = 1800;
    l.resistance = 0.95;
    l.inertia = 4;
    WinterSection s;
    s.layers = {l};
    struct Case {
        double humidity, te;
        bool condensation, checked, passed;
    };
    const Case cases[] = {
        {60, -10, false, true, true},
        {83, -10, false, true, true},
        {85, -10, true, true, false}, // Δt 2.80 K under the limit 3 K, θi 15.20 below td 15.45
        {95, 0.9, true, false, true}, // te not below 0.9: no check, only a remark
    };
    for (const Case& c : cases) {
        WinterInsulationInput in;
        in.indoorHumidity = c.humidity;
        in.outdoorTemperature = c.te;
        const WinterInsulationResult r = ComputeWinterInsulation(s, in);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_LE(r.deltaT, r.limit);
        EXPECT_EQ(r.surfaceCondensation, c.condensation) << c.humidity;
        EXPECT_EQ(r.surfaceCondensationChecked, c.checked) << c.humidity;
        EXPECT_EQ(r.passed, c.passed) << c.humidity;
    }
}

TEST(WinterCodeRules, SaturationPressureComesFromTableB8) {
    struct Case {
        double t, ps, tolerance;
    };
    const Case cases[] = {
        {-20, 102.7, 0},  {0, 610.6, 0},     {16, 1817.2, 0},
        {18, 2062.5, 0},  {50, 12340.3, 0},  {18.5, 2128.1, 0.1}, // between the rows, log-linear
        {-4, 436.6, 0.5}, // the garbled rows are read between their neighbours
        {5, 871.8, 0.5},  {11, 1311.9, 1.0}, {-30, 38.0, 0.5}, // beyond the table: the formula over ice
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SaturationPressure(c.t), c.ps, c.tolerance + 1e-9) << c.t;
    for (double t : {-25.0, -20.0, -3.7, 0.0, 10.12, 12.93, 49.9})
        EXPECT_NEAR(DewPointOfPressure(SaturationPressure(t)), t, 1e-9) << t;
    // The table sits up to 0.43 % above the formula used before; at 18 deg C and 60 % td is 10.12.
    EXPECT_NEAR(DewPoint(18, 60), 10.118, 0.001);
}

TEST(CodeLimits, EachCaseHasItsLimitAndClause) {
    struct Case {
        bool roof, ac, heavy;
        double step;
        const char* clause;
    };
    const Case cases[] = {
        {false, true, true, 2.0, "6.1.1"},  {false, true, false, 3.0, "6.1.1"},
        {true, true, true, 2.5, "6.2.1"},   {true, true, false, 3.5, "6.2.1"},
        {false, false, true, 0.0, "6.1.1"}, {true, false, false, 0.0, "6.2.1"},
    };
    for (const Case& c : cases) {
        const SummerLimit& l = FindSummerLimit(c.roof, c.ac, c.heavy);
        EXPECT_DOUBLE_EQ(l.aboveIndoor, c.step);
        EXPECT_EQ(l.clause.clause, c.clause);
    }
    EXPECT_DOUBLE_EQ(FindWinterLimit(false).basicComfort, 3.0);
    EXPECT_DOUBLE_EQ(FindWinterLimit(true).basicComfort, 4.0);
}

} // namespace
} // namespace zelvin
