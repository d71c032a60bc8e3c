/*
 * Checks the winter condensation chart against the calculation it is drawn from. Draw builds a
 * three-layer wall, computes its condensation and draws the chart, leaving section, result and
 * recorded calls together in a Drawn. The tests then compare the recorded positions with those
 * that InterfaceFractions and CondensationX give for the same section, so they follow the layer
 * data and not fixed pixels.
 */
#include "analysis/CondensationChart.h"

#include "analysis/VapourPressure.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

// Thickness comes in millimetres and is stored in metres. h is the layer's vapour resistance, so
// the permeability is derived backwards: 0.02 m at 166.67 gives about 0.00012.
WinterLayer Layer(const char* name, double mm, double lambda, double h) {
    WinterLayer l;
    l.name = name;
    l.thickness = mm / 1000.0;
    l.conductivity = lambda;
    l.density = 1000;
    l.resistance = l.thickness / lambda;
    l.vapourPermeability = l.thickness / h;
    return l;
}

struct Drawn {
    WinterSection section;
    CondensationResult result;
    RecordingSurface surface;
};

// The textbook wall: Pm crosses above Ps in the foam concrete and the brick panel.
void Draw(Drawn& d, CondensationAxis axis, bool barrier) {
    d.section.layers = {Layer("石灰砂浆", 20, 0.81, 166.67), Layer("泡沫混凝土", 50, 0.19, 251.51),
                        Layer("振动砖板", 140, 0.81, 2098.95)};
    // The barrier goes in front, on the room side, where its 1200 adds to the wall's 2517.13 and
    // lowers the vapour pressure in the layers behind it.
    if (barrier)
        d.section.layers.insert(d.section.layers.begin(), Layer("隔汽层", 1, 0.17, 1200));
    CondensationInput in;
    in.indoorTemperature = 16;
    in.indoorHumidity = 60;
    in.outdoorTemperature = -4;
    in.outdoorHumidity = 50;
    in.heatingDays = 120;
    d.result = ComputeInternalCondensation(d.section, in);
    // ASSERT_TRUE can only be used in a function returning void, so the outcome is passed back
    // through d.
    ASSERT_TRUE(d.result.ok);
    CondensationChartInput chart{&d.section, &d.result, 16, -4, axis, "内部冷凝验算", {}};
    DrawCondensationChart(d.surface, chart);
}

// Finds the shading by its pen colour, so that colour must match the chart's and be used for no
// other line.
std::vector<const RecordingSurface::Call*> ZoneLines(const RecordingSurface& s) {
    std::vector<const RecordingSurface::Call*> zone;
    for (const RecordingSurface::Call* c : s.lines())
        if (c->pen.colour == Rgb(120, 180, 255))
            zone.push_back(c);
    return zone;
}

TEST(CondensationChart, ShadesOnlyWherePmExceedsPs) {
    Drawn wet;
    Draw(wet, CondensationAxis::Resistance, false);
    const auto zone = ZoneLines(wet.surface);
    ASSERT_FALSE(zone.empty());
    // Every shaded column lies between the first interface where the curves cross and the outer
    // surface, inside the plot.
    const std::vector<double> at = InterfaceFractions(wet.section, CondensationAxis::Resistance);
    // at[1] is the boundary between the plaster and the foam concrete; the strict comparison keeps
    // the shading out of the plaster.
    for (const RecordingSurface::Call* c : zone) {
        EXPECT_GT(c->x1, CondensationX(at[1]));
        EXPECT_LE(c->x1, kCondensationRight);
        EXPECT_EQ(c->x1, c->x2); // vertical strokes
        EXPECT_GE(c->y1, kCondensationTop);
        EXPECT_LE(c->y2, kCondensationBottom);
    }

    Drawn dry;
    Draw(dry, CondensationAxis::Resistance, true);
    // The computed flag and the drawing must agree: no condensation, no shaded column.
    EXPECT_FALSE(dry.result.condensation);
    EXPECT_TRUE(ZoneLines(dry.surface).empty());
}

TEST(CondensationChart, TheAxisPutsTheLayersToScale) {
    Drawn d;
    Draw(d, CondensationAxis::Thickness, false);
    const std::vector<double> byThickness = InterfaceFractions(d.section, CondensationAxis::Thickness);
    const std::vector<double> byResistance = InterfaceFractions(d.section, CondensationAxis::Resistance);
    // Three layers have four interfaces, counting both wall surfaces.
    ASSERT_EQ(byThickness.size(), 4u);
    EXPECT_NEAR(byThickness[1], 20.0 / 210, 1e-12);
    EXPECT_NEAR(byThickness[2], 70.0 / 210, 1e-12);
    // The foam concrete is 50 of 210 mm but about 57% of the thermal resistance, so its outer face
    // moves from 0.33 on the thickness axis to about 0.62 on this one.
    const double r = 0.02 / 0.81 + 0.05 / 0.19 + 0.14 / 0.81;
    EXPECT_NEAR(byResistance[2], (0.02 / 0.81 + 0.05 / 0.19) / r, 1e-12);
    EXPECT_DOUBLE_EQ(byThickness.back(), 1.0);
    // The axis labels the interfaces in millimetres; the figures beside the chart list every
    // interface with its pressures.
    EXPECT_FALSE(d.surface.textsAt(CondensationX(byThickness[2]) - 14, kCondensationBottom + 8).empty());
    bool listed = false;
    for (const RecordingSurface::Call* t : d.surface.texts())
        listed = listed || t->text.find("←冷凝计算界面") != std::string::npos;
    EXPECT_TRUE(listed);
}

} // namespace
} // namespace zelvin
