#include "analysis/SectionProfileChart.h"

#include "platform/RecordingSurface.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace zelvin {
namespace {

// Plaster, brick, plaster: 20 + 240 + 20 mm, the outside swinging from 28 to 50 °C over the day.
SectionProfileInput BrickWall(bool roof) {
    SectionProfileInput in;
    in.roof = roof;
    in.layers = {{"石灰砂浆", 20}, {"重砂浆粘土砖砌体", 240}, {"水泥砂浆", 20}};
    in.nodes = {0, 10, 20, 140, 260, 270, 280};
    for (int h = 0; h <= 24; ++h) {
        const double outside = 39 + 11 * std::sin(h * M_PI / 12);
        std::vector<double> row;
        for (double x : in.nodes)
            row.push_back(30 + (outside - 30) * (x / 280) * (x / 280));
        in.profiles.push_back(row);
    }
    return in;
}

bool IsBand(const RecordingSurface::Call* r) {
    return r->pen.style == PenStyle::Null && r->brush.colour != kWhite;
}

std::vector<const RecordingSurface::Call*> Bands(const RecordingSurface& s) {
    std::vector<const RecordingSurface::Call*> bands;
    for (const auto* r : s.rectangles())
        if (IsBand(r))
            bands.push_back(r);
    return bands;
}

// The scale's labels: value by position across the temperature axis (y for a wall, x for a roof).
std::map<double, int> TemperatureTicks(const RecordingSurface& s, bool roof, int plotEdge) {
    std::map<double, int> ticks;
    for (const auto* t : s.texts()) {
        std::string text = t->text;
        bool negative = false;
        if (text.rfind("−", 0) == 0) {
            negative = true;
            text = text.substr(std::string("−").size());
        }
        if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
            continue;
        // Wall: left of the plot; roof: under it.
        if (roof ? t->y1 <= plotEdge : t->x1 >= plotEdge)
            continue;
        ticks[(negative ? -1 : 1) * std::stod(text)] = roof ? t->x1 : t->y1;
    }
    return ticks;
}

std::vector<const RecordingSurface::Call*> RedLines(const RecordingSurface& s) {
    std::vector<const RecordingSurface::Call*> out;
    for (const auto* l : s.lines())
        if (l->pen.colour == kRed)
            out.push_back(l);
    return out;
}

bool Drew(const RecordingSurface& s, const std::string& text) {
    for (const auto* t : s.texts())
        if (t->text.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(SectionProfileChart, AWallStandsWithTheRoomOnTheLeftAndTheTemperatureUpThePage) {
    const SectionProfileInput in = BrickWall(false);
    RecordingSurface s;
    DrawSectionProfileChart(s, in);

    const auto bands = Bands(s);
    ASSERT_EQ(bands.size(), 3u);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i]->y1, bands[0]->y1);
        EXPECT_EQ(bands[i]->y2, bands[0]->y2);
        if (i > 0) {
            EXPECT_NEAR(bands[i]->x1, bands[i - 1]->x2 - 1, 1); // side by side, room first
        }
    }
    const double perMm = (bands[2]->x2 - bands[0]->x1) / 280.0;
    EXPECT_NEAR(bands[1]->x2 - bands[1]->x1, 240 * perMm, 2);
    EXPECT_NEAR(bands[0]->x2 - bands[0]->x1, 20 * perMm, 2);

    // The scale runs up the page and covers the day.
    const auto ticks = TemperatureTicks(s, false, bands[0]->x1);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_LE(ticks.begin()->first, 30.0);
    EXPECT_GE(ticks.rbegin()->first, 50.0);
    for (auto a = ticks.begin(), b = std::next(a); b != ticks.end(); ++a, ++b)
        EXPECT_LT(b->second, a->second) << a->first << " and " << b->first;
    // Every profile lies on the section, within the scale.
    const auto red = RedLines(s);
    ASSERT_FALSE(red.empty());
    for (const auto* l : red) {
        EXPECT_GE(l->x1, bands[0]->x1);
        EXPECT_LE(l->x1, bands[2]->x2);
        // A label's top is 10 pixels above its grid line.
        EXPECT_LE(l->y1, ticks.begin()->second + 10);
        EXPECT_GE(l->y1, ticks.rbegin()->second + 10);
    }
    EXPECT_TRUE(Drew(s, "温度（°C）"));
    EXPECT_TRUE(Drew(s, "室内"));
    EXPECT_TRUE(Drew(s, "室外"));
    // Each layer is numbered and named with its thickness.
    EXPECT_TRUE(Drew(s, "1  石灰砂浆  20 mm"));
    EXPECT_TRUE(Drew(s, "2  重砂浆粘土砖砌体  240 mm"));
    EXPECT_TRUE(Drew(s, "3  水泥砂浆  20 mm"));
    const auto texts = s.texts();
    for (const char* number : {"1", "2", "3"}) {
        const auto it =
            std::find_if(texts.begin(), texts.end(), [&](const auto* t) { return t->text == number; });
        EXPECT_TRUE(it != texts.end() && (*it)->y1 < bands[0]->y1) << number << " above its layer";
    }
}

TEST(SectionProfileChart, ARoofLiesFlatWithTheOutsideOnTop) {
    const SectionProfileInput in = BrickWall(true);
    RecordingSurface s;
    DrawSectionProfileChart(s, in);

    const auto bands = Bands(s);
    ASSERT_EQ(bands.size(), 3u);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i]->x1, bands[0]->x1);
        EXPECT_EQ(bands[i]->x2, bands[0]->x2);
        if (i > 0) {
            EXPECT_LT(bands[i]->y1, bands[i - 1]->y1); // each layer further out lies higher
        }
    }
    const double perMm = (bands[0]->y2 - bands[2]->y1) / 280.0;
    EXPECT_NEAR(bands[1]->y2 - bands[1]->y1, 240 * perMm, 2);

    int outsideY = -1, roomY = -1;
    for (const auto* t : s.texts()) {
        if (t->text == "室外")
            outsideY = t->y1;
        if (t->text == "室内")
            roomY = t->y1;
    }
    EXPECT_LT(outsideY, bands[2]->y1);
    EXPECT_GT(roomY, bands[0]->y2 - 1);

    // The temperature runs across the page under the section.
    const auto ticks = TemperatureTicks(s, true, bands[0]->y2);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_LE(ticks.begin()->first, 30.0);
    EXPECT_GE(ticks.rbegin()->first, 50.0);
    for (auto a = ticks.begin(), b = std::next(a); b != ticks.end(); ++a, ++b)
        EXPECT_GT(b->second, a->second);
    for (const auto* l : RedLines(s)) {
        EXPECT_GE(l->y1, bands[2]->y1);
        EXPECT_LE(l->y1, bands[0]->y2);
    }
    EXPECT_TRUE(Drew(s, "2  重砂浆粘土砖砌体  240 mm"));
}

// Whatever the section, the drawing stays inside its own size and draws no number it cannot
// place; too many layers for the legend are referred to the note.
TEST(SectionProfileChart, StaysInsideItsSizeForAnySection) {
    struct Case {
        const char* name;
        SectionProfileInput in;
    };
    std::vector<Case> cases;
    cases.push_back({"no profiles", BrickWall(false)});
    cases.back().in.profiles.clear();
    cases.push_back({"a value that is not a number", BrickWall(true)});
    cases.back().in.profiles[3][2] = std::nan("");
    cases.back().in.profiles[4][1] = std::numeric_limits<double>::infinity();
    cases.push_back({"a layer of no thickness", BrickWall(false)});
    cases.back().in.layers[1].thickness = 0;
    cases.push_back({"no layers", BrickWall(false)});
    cases.back().in.layers.clear();
    for (bool roof : {false, true}) {
        SectionProfileInput many;
        many.roof = roof;
        many.legendNote = "层号同表 2";
        for (int i = 0; i < 100; ++i) {
            many.layers.push_back({"层", 5});
            many.nodes.push_back(i * 5.0);
        }
        many.nodes.push_back(500);
        many.profiles.assign(25, std::vector<double>(many.nodes.size(), 20.0));
        cases.push_back({roof ? "a hundred layers of a roof" : "a hundred layers of a wall", many});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface s;
        DrawSectionProfileChart(s, c.in);
        const SectionProfileSize size = SectionProfileChartSize(c.in);
        for (const auto& call : s.calls()) {
            if (call.op == RecordingSurface::Op::Rectangle && call.brush.colour == kWhite)
                continue; // the cleared ground
            EXPECT_GE(call.x1, 0);
            EXPECT_LE(call.x1, size.width);
            EXPECT_GE(call.y1, 0);
            EXPECT_LE(call.y1, size.height);
            if (call.op == RecordingSurface::Op::TextOut &&
                call.text.find_first_not_of("0123456789") == std::string::npos) {
                EXPECT_LT(call.x1 + 9 * static_cast<int>(call.text.size()), size.width) << call.text;
            }
        }
        const bool note = c.in.layers.size() > static_cast<std::size_t>(kSectionLegendLayers);
        EXPECT_EQ(Drew(s, "层号同表 2"), note);
        EXPECT_EQ(Drew(s, "  层  5 mm"), false);
    }
}

} // namespace
} // namespace zelvin
