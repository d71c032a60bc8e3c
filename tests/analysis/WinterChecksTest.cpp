#include "analysis/InternalCondensation.h"
#include "analysis/VapourPressure.h"
#include "analysis/WinterInsulation.h"
#include "analysis/WinterRules.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvin {
namespace {

// A layer from thickness (mm), conductivity, density, storage coefficient and, when given,
// the vapour resistance H the layer should have (m2 h Pa/g).
WinterLayer Layer(const char* name, double mm, double lambda, double density = 1800, double s = 10,
                  double h = 0) {
    WinterLayer l;
    l.name = name;
    l.thickness = mm / 1000.0;
    l.conductivity = lambda;
    l.density = density;
    l.resistance = l.thickness / lambda;
    l.inertia = l.resistance * s;
    if (h > 0)
        l.vapourPermeability = l.thickness / h;
    return l;
}

TEST(VapourPressure, SaturationPressureFollowsTheTables) {
    struct Row {
        double t, pa;
    };
    // Table values of the code's saturation table and a textbook value at 18.5 deg C.
    for (Row row : {Row{0, 610.6}, Row{10, 1227.9}, Row{18, 2062.5}, Row{18.5, 2129.2}, Row{20, 2337.1},
                    Row{-10, 260.0}})
        EXPECT_NEAR(SaturationPressure(row.t), row.pa, 0.01 * row.pa) << row.t;
}

TEST(VapourPressure, DewPointInvertsTheSaturationPressure) {
    for (double t : {-30.0, -0.5, 0.0, 0.5, 12.93, 25.0})
        EXPECT_NEAR(DewPointOfPressure(SaturationPressure(t)), t, 1e-9) << t;
    EXPECT_NEAR(DewPoint(18, 60), 10.12, 0.01);
    // 18.5 deg C and 70 %: the published 1490.44 Pa has its dew point near 12.9 deg C, not at
    // the 12.1 printed beside it.
    EXPECT_NEAR(DewPointOfPressure(1490.44), 12.9, 0.1);
}

// Three-layer textbook wall (lime mortar, foam concrete, vibrated brick panel) with the page's
// own vapour resistances; ti 16, 60 %; heating-period mean -4.0, 50 %.
WinterSection TextbookWall() {
    WinterSection s;
    s.layers = {Layer("石灰砂浆", 20, 0.81, 1600, 10, 166.67), Layer("泡沫混凝土", 50, 0.19, 500, 3, 251.51),
                Layer("振动砖板", 140, 0.81, 1800, 10, 2098.95)};
    return s;
}

CondensationInput TextbookConditions() {
    CondensationInput in;
    in.indoorTemperature = 16;
    in.indoorHumidity = 60;
    in.outdoorTemperature = -4;
    in.outdoorHumidity = 50;
    in.heatingDays = 120;
    return in;
}

TEST(InternalCondensation, TextbookWallInterfaces) {
    const CondensationResult r = ComputeInternalCondensation(TextbookWall(), TextbookConditions());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NEAR(r.R0, 0.611, 0.0015);
    EXPECT_NEAR(r.H0, 2517.13, 0.01);
    // Ps of table B.8 (the page's own figures were worked with a Magnus formula, 0.14 % lower).
    EXPECT_NEAR(r.indoorVapourPressure, 0.6 * 1817.2, 1e-9);
    EXPECT_NEAR(r.outdoorVapourPressure, 218.7, 0.5);
    struct Row {
        double mm, theta, ps, p;
    };
    const Row rows[] = {{0, 12.40, 1438.6, 1090.3},
                        {20, 11.59, 1363.7, 1032.6},
                        {70, 2.97, 755.7, 945.5},
                        {210, -2.69, 488.5, 218.7}};
    ASSERT_EQ(r.points.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(r.points[k].position * 1000, rows[k].mm, 1e-9) << k;
        EXPECT_NEAR(r.points[k].temperature, rows[k].theta, 0.01) << k;
        EXPECT_NEAR(r.points[k].saturationPressure, rows[k].ps, 0.5) << k;
        EXPECT_NEAR(r.points[k].vapourPressure, rows[k].p, 0.5) << k;
    }
    // Condensation where the foam concrete meets the brick panel, the code's interface.
    EXPECT_TRUE(r.condensation);
    EXPECT_EQ(r.condensingPoints, std::vector<int>{2});
    EXPECT_EQ(r.insulationLayer, 1);
    EXPECT_EQ(r.interface, 2);
    EXPECT_NEAR(r.innerResistance, 166.67 + 251.51, 0.01);
}

TEST(InternalCondensation, RequiredInnerResistanceDecidesTheVerdict) {
    // Foam concrete of 500 kg/m3 takes [dw] 4 %: 10 * 500 * 0.05 * 4 = 1000 g/m2 over 120 days.
    // H0,i = (1090.3 - 755.7) / (1000 / 2880 + (755.7 - 218.7) / 2098.95) = 555 > 418.
    const CondensationResult r = ComputeInternalCondensation(TextbookWall(), TextbookConditions());
    ASSERT_TRUE(r.ok);
    ASSERT_TRUE(r.allowedMoistureIncrease);
    EXPECT_DOUBLE_EQ(*r.allowedMoistureIncrease, 4.0);
    EXPECT_NEAR(r.moistureTerm, 1000.0, 1e-9);
    ASSERT_TRUE(r.requiredInnerResistance);
    EXPECT_NEAR(*r.requiredInnerResistance, 554.8, 1.0);
    EXPECT_FALSE(r.passed);

    // A vapour barrier on the room side (H 1200) keeps the vapour pressure under saturation.
    WinterSection barrier = TextbookWall();
    barrier.layers.insert(barrier.layers.begin(), Layer("隔汽层", 1, 0.17, 1000, 5, 1200));
    const CondensationResult b = ComputeInternalCondensation(barrier, TextbookConditions());
    ASSERT_TRUE(b.ok) << b.message;
    EXPECT_FALSE(b.condensation);
    EXPECT_TRUE(b.passed);

    // Without a row for the insulation the requirement cannot be formed: condensation fails.
    WinterSection unknown = TextbookWall();
    unknown.layers[1].name = "某保温材料";
    const CondensationResult u = ComputeInternalCondensation(unknown, TextbookConditions());
    ASSERT_TRUE(u.ok);
    EXPECT_FALSE(u.requiredInnerResistance);
    EXPECT_FALSE(u.passed);
    CondensationInput typed = TextbookConditions();
    typed.allowedMoistureIncrease = 30;
    const CondensationResult t = ComputeInternalCondensation(unknown, typed);
    ASSERT_TRUE(t.requiredInnerResistance);
    EXPECT_LT(*t.requiredInnerResistance, t.innerResistance);
    EXPECT_TRUE(t.passed);
}

TEST(InternalCondensation, MoistureBudgetTerm) {
    // 10 x 400 kg/m3 x 0.20 m x 6 % = 4800 g/m2 = 4.8 kg/m2 (a published page prints 48 kg/m2).
    EXPECT_DOUBLE_EQ(AllowedMoisture(400, 0.20, 6), 4800.0);
}

TEST(InternalCondensation, RefusalNamesEveryLayerWithoutPermeability) {
    WinterSection s = TextbookWall();
    s.layers[0].vapourPermeability.reset();
    s.layers[2].vapourPermeability = 0.0;
    const CondensationResult r = ComputeInternalCondensation(s, TextbookConditions());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("第 1 层“石灰砂浆”"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("第 3 层“振动砖板”"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("泡沫混凝土"), std::string::npos) << r.message;
    EXPECT_TRUE(r.points.empty());
}

TEST(InternalCondensation, RefusesConditionsOutsideTheirRanges) {
    struct Case {
        const char* label;
        void (*change)(CondensationInput&);
    };
    const Case cases[] = {
        {"no heating period", [](CondensationInput& in) { in.heatingDays = 0; }},
        {"outdoor humidity 0", [](CondensationInput& in) { in.outdoorHumidity = 0; }},
        {"indoor humidity above 100", [](CondensationInput& in) { in.indoorHumidity = 101; }},
        {"[dw] 0", [](CondensationInput& in) { in.allowedMoistureIncrease = 0.0; }},
    };
    for (const Case& c : cases) {
        CondensationInput in = TextbookConditions();
        c.change(in);
        const CondensationResult r = ComputeInternalCondensation(TextbookWall(), in);
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_FALSE(r.message.empty()) << c.label;
    }
}

TEST(WinterInsulation, ResistanceWithACorrectedInsulationConductivity) {
    // 20 mm cement mortar, 370 mm brick, 80 mm EPS (0.039 x 1.2), 20 mm mortar; Ri 0.11, Re 0.04:
    // published R = 2.403, K = 0.39.
    WinterSection s;
    s.layers = {Layer("水泥砂浆", 20, 0.93), Layer("砖", 370, 0.57), Layer("聚苯板", 80, 0.039 * 1.2, 20),
                Layer("水泥砂浆", 20, 0.93)};
    WinterInsulationInput in;
    in.outdoorTemperature = -10;
    const WinterInsulationResult r = ComputeWinterInsulation(s, in);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NEAR(s.layers[2].resistance, 1.71, 0.005);
    EXPECT_NEAR(r.layerResistance, 2.403, 0.002);
    EXPECT_NEAR(r.K, 0.39, 0.005);

    // Composite wall with two corrected insulation layers and Re 0.05: published sum 2.42,
    // R0 2.58.
    WinterSection d;
    d.layers = {Layer("面砖", 10, 1.10),        Layer("水泥砂浆", 20, 0.93),
                Layer("钢筋混凝土", 60, 1.74),  Layer("聚苯板", 50, 0.042 * 1.10, 20),
                Layer("钢筋混凝土", 60, 1.74),  Layer("挤塑聚苯板", 40, 0.030 * 1.10, 30),
                Layer("石膏板", 10, 0.33, 1050)};
    in.outerResistance = 0.05;
    const WinterInsulationResult rd = ComputeWinterInsulation(d, in);
    ASSERT_TRUE(rd.ok);
    EXPECT_NEAR(rd.layerResistance, 2.42, 0.005);
    EXPECT_NEAR(rd.R0, 2.58, 0.005);
}

TEST(WinterInsulation, HarbinBrickWallFails) {
    WinterSection s;
    s.layers = {Layer("重砂浆粘土砖砌体", 240, 0.81, 1800, 10.63)};
    WinterInsulationInput in;
    in.outdoorTemperature = -24.2;
    const WinterInsulationResult r = ComputeWinterInsulation(s, in);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.R0, 0.446, 0.001);
    EXPECT_NEAR(r.innerSurfaceTemperature, 7.59, 0.01);
    EXPECT_NEAR(r.deltaT, 10.41, 0.01);
    EXPECT_DOUBLE_EQ(r.limit, 3.0);
    EXPECT_NEAR(r.minimumR, 42.2 * 0.11 / 3 - 0.15, 1e-9);
    EXPECT_DOUBLE_EQ(r.epsilon1, 1.0);
    EXPECT_FALSE(r.passed);
    EXPECT_LT(r.margin, -1.0);
    EXPECT_TRUE(r.surfaceCondensation); // 7.6 deg C against a dew point of 10.1

    // The same wall against the no-condensation target: limit ti - td.
    in.target = WinterTarget::NoCondensation;
    const WinterInsulationResult dew = ComputeWinterInsulation(s, in);
    EXPECT_NEAR(dew.limit, 18 - 10.12, 0.01);
    EXPECT_FALSE(dew.passed);
    // A roof gets the wider comfort limit of 4 K.
    s.roof = true;
    in.target = WinterTarget::Comfort;
    EXPECT_DOUBLE_EQ(ComputeWinterInsulation(s, in).limit, 4.0);
}

TEST(WinterInsulation, InsulatedWallPassesWithTheLightCorrection) {
    // 200 mm aerated concrete 500 between two mortar layers is self-insulating: the density
    // of the whole wall decides epsilon1.
    WinterSection s;
    s.layers = {Layer("水泥砂浆", 20, 0.93, 1800), Layer("加气混凝土500", 200, 0.19, 500),
                Layer("水泥砂浆", 20, 0.93, 1800)};
    WinterInsulationInput in;
    in.outdoorTemperature = -7.6;
    const WinterInsulationResult r = ComputeWinterInsulation(s, in);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.correctionDensity, (40 * 1800.0 + 200 * 500.0) / 240, 1e-9);
    EXPECT_DOUBLE_EQ(r.epsilon1, 1.3);
    EXPECT_NEAR(r.requiredR, 1.3 * r.minimumR, 1e-12);
    EXPECT_TRUE(r.passed);
    EXPECT_GT(r.margin, 0);
    // Position next to an unheated room without windows halves the requirement.
    in.positionFactor = 0.5;
    EXPECT_NEAR(ComputeWinterInsulation(s, in).requiredR, 0.65 * r.minimumR, 1e-12);
}

TEST(WinterRules, DensityFactorAndTheDensityItIsReadWith) {
    struct Row {
        double density, factor;
    };
    for (Row row : {Row{2500, 1.0}, Row{1200, 1.0}, Row{1199, 1.2}, Row{800, 1.2}, Row{799, 1.3},
                    Row{500, 1.3}, Row{499, 1.4}, Row{30, 1.4}})
        EXPECT_DOUBLE_EQ(DensityFactor(row.density), row.factor) << row.density;

    // External insulation on concrete: the concrete alone.
    WinterSection s;
    s.layers = {Layer("钢筋混凝土", 200, 1.74, 2500), Layer("聚苯板", 80, 0.039, 20)};
    EXPECT_EQ(InsulationLayerIndex(s), 1);
    EXPECT_DOUBLE_EQ(CorrectionDensity(s), 2500);
    // No insulation layer: the whole section.
    WinterSection brick;
    brick.layers = {Layer("砖", 240, 0.81, 1800), Layer("石灰砂浆", 20, 0.81, 1600)};
    EXPECT_EQ(InsulationLayerIndex(brick), -1);
    EXPECT_NEAR(CorrectionDensity(brick), (240 * 1800.0 + 20 * 1600.0) / 260, 1e-9);
}

TEST(WinterRules, AllowedMoistureIncreaseByMaterial) {
    struct Row {
        const char* name;
        double density;
        std::optional<double> percent;
    };
    const Row rows[] = {{"加气混凝土500", 500, 4.0},
                        {"加气混凝土700", 700, 4.0},
                        {"加气混凝土", 800, std::nullopt},
                        {"水泥膨胀珍珠岩400", 400, 6.0},
                        {"水泥膨胀珍珠岩800", 800, std::nullopt},
                        {"沥青膨胀珍珠岩", 350, 7.0},
                        {"矿棉岩棉玻璃棉板150", 150, 5.0},
                        {"聚苯乙烯泡沫塑料", 20, 15.0},
                        {"锅炉渣", 1000, 2.0},
                        {"炉渣混凝土1500", 1500, std::nullopt},
                        {"聚氨酯硬泡沫塑料", 30, std::nullopt},
                        {"模塑聚苯板EPS", 20, 15.0},
                        {"挤塑聚苯板XPS", 35, std::nullopt}};
    for (const Row& row : rows)
        EXPECT_EQ(AllowedMoistureIncrease(row.name, row.density), row.percent) << row.name;
    // The 2016 rows whose figure the public text lost are still found, without a figure.
    ASSERT_NE(FindMoistureRow("挤塑聚苯板XPS", 35), nullptr);
    EXPECT_EQ(FindMoistureRow("挤塑聚苯板XPS", 35)->name, "挤塑聚苯乙烯泡沫塑料（XPS）");
    EXPECT_EQ(FindMoistureRow("酚醛泡沫板", 60)->name, "酚醛泡沫塑料（PF）");
    EXPECT_EQ(FindMoistureRow("钢筋混凝土", 2500), nullptr);
}

TEST(WinterInsulation, RefusesWhatCannotBeChecked) {
    WinterSection s;
    s.layers = {Layer("砖", 240, 0.81)};
    WinterInsulationInput warm;
    warm.outdoorTemperature = 20; // not below ti
    EXPECT_FALSE(ComputeWinterInsulation(s, warm).ok);
    WinterInsulationInput saturated;
    saturated.outdoorTemperature = -5;
    saturated.indoorHumidity = 100;
    saturated.target = WinterTarget::NoCondensation;
    const WinterInsulationResult r = ComputeWinterInsulation(s, saturated);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(ComputeWinterInsulation(WinterSection{}, warm).ok);
}

} // namespace
} // namespace zelvin
