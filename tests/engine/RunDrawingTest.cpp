#include "EngineTestSupport.h"
#include "engine/RunObserver.h"
#include "platform/Messages.h"
#include "platform/RecordingSurface.h"
#include "platform/SlowDrawPause.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
const Pen kBluePen{PenStyle::Solid, 1, Rgb(0, 0, 255)};
const Pen kRedPen{PenStyle::Solid, 1, kRed};
const Pen kBlackPen{PenStyle::Solid, 1, kBlack};

// Records the pauses instead of waiting.
class PauseRecorder {
  public:
    PauseRecorder() {
        previous_ = SetPauseHook([this](int ms) { pauses.push_back(ms); });
    }
    ~PauseRecorder() { SetPauseHook(std::move(previous_)); }
    std::vector<int> pauses;

  private:
    PauseHook previous_;
};

// A field with a three-node profile ready to draw: nodes at 0, 100, 300, 400 mm.
std::unique_ptr<TempField> ProfileField() {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 0, 400, 2);
    field->columnCount = 2;
    field->nodeX[0] = 0;
    field->nodeX[1] = 100;
    field->nodeX[2] = 300;
    field->nodeX[3] = 400;
    field->hourlyMin = 20.0f;
    field->hourlyMax = 30.0f;
    return field;
}

// The node temperatures of that profile.
constexpr std::array<double, 4> kProfileNodes{20.0, 25.0, 30.0, 22.5};

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// The polyline points of each pen, in order (MoveTo starts a new run).
std::vector<std::pair<Pen, std::vector<Point>>> Polylines(const RecordingSurface& s) {
    std::vector<std::pair<Pen, std::vector<Point>>> out;
    for (const auto& c : s.calls()) {
        if (c.op == RecordingSurface::Op::MoveTo)
            out.push_back({c.pen, {{c.x1, c.y1}}});
        else if (c.op == RecordingSurface::Op::LineTo && !out.empty())
            out.back().second.push_back({c.x1, c.y1});
    }
    return out;
}

TEST(ProfileDrawing, MarksTextsAndBothPasses) {
    for (int hour : {5, 12}) {
        auto field = ProfileField();
        RecordingSurface s;
        field->DrawProfile(s, ViewGeometry{}, hour, kProfileNodes);
        EXPECT_EQ(s.textAt(10, 580), "Min 20.00 ℃ ");
        EXPECT_EQ(s.textColourAt(10, 580), kBlack);
        EXPECT_EQ(s.textAt(10, 180), "Max 30.00 ℃ ");
        EXPECT_EQ(s.textColourAt(10, 180), kBlack);

        const auto runs = Polylines(s);
        ASSERT_EQ(runs.size(), 4u);
        EXPECT_EQ(runs[0].second, (std::vector<Point>{{20, 600}, {80, 600}}));
        EXPECT_EQ(runs[1].second, (std::vector<Point>{{20, 200}, {80, 200}}));
        const std::vector<Point> profile = {{0, 600}, {50, 400}, {150, 200}, {200, 500}};
        EXPECT_EQ(runs[2].first, kBluePen);
        EXPECT_EQ(runs[2].second, profile);
        EXPECT_EQ(runs[3].first, hour < 12 ? kRedPen : kBlackPen);
        EXPECT_EQ(runs[3].second, profile);
        EXPECT_EQ(s.currentPen(), Pen{}); // restored
    }
}

TEST(ProfileDrawing, DayWithoutSwingIsALevelLineAtTheLowerMark) {
    auto field = ProfileField();
    field->hourlyMin = field->hourlyMax = 25.0f;
    const std::array<double, 4> level{25.0, 25.0, 25.0, 25.0};
    RecordingSurface s;
    field->DrawProfile(s, ViewGeometry{}, 3, level);
    const auto runs = Polylines(s);
    ASSERT_EQ(runs.size(), 4u);
    for (const Point& p : runs[2].second)
        EXPECT_EQ(p.y, 600);
    for (const Point& p : runs[3].second)
        EXPECT_EQ(p.y, 600);
}

TEST(ProfileDrawing, SlowDrawPausesAfterEachPass) {
    auto field = ProfileField();
    PauseRecorder pauses;
    RecordingSurface s;
    field->DrawProfile(s, ViewGeometry{}, 3, kProfileNodes);
    EXPECT_TRUE(pauses.pauses.empty());
    field->slowDraw = true;
    field->DrawProfile(s, ViewGeometry{}, 3, kProfileNodes);
    EXPECT_EQ(pauses.pauses, (std::vector<int>{30, 30}));
}

TEST(TemperatureRunDrawing, DayTextsProfilesLayersAndPresents) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    AddTestLayer(*field, 340, 360, 2, test::kMortar);
    field->showGrid = true; // the run redraws the layers without grid lines all the same
    field->slowDraw = true;
    field->CloseDay();
    ScopedMessageRecorder messages;
    PauseRecorder pauses;
    RecordingSurface s;
    RunContext context;
    context.surface = &s;
    ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 1);

    std::vector<std::string> red, white;
    for (const auto* t : s.texts()) {
        if (t->x1 != 100 || t->y1 != 30)
            continue;
        (t->textColour == kRed ? red : white).push_back(t->text);
        EXPECT_TRUE(t->textColour == kRed || t->textColour == kWhite);
    }
    ASSERT_EQ(red.size(), 240u);
    EXPECT_EQ(red, white);
    EXPECT_EQ(red[0], " 第 1 天 00 点  ");
    EXPECT_EQ(red[13], " 第 1 天 13 点  ");
    EXPECT_EQ(red[239], " 第 10 天 23 点  ");

    EXPECT_EQ(s.rectangles().size(), 20u); // two layers, once a day
    const int n = field->columnCount;
    EXPECT_EQ(s.lines().size(), 240u * (2 + 2 * (n + 1))); // marks and profiles only
    EXPECT_EQ(s.presentCount(), 240);
    EXPECT_EQ(pauses.pauses.size(), 480u);
}

// An observer given to the run is told of every day and hour, at the moment's temperatures,
// and the surface then gets the checks' texts only: the days draw nothing themselves.
TEST(TemperatureRunDrawing, AnObserverIsToldTheDaysAndHoursInsteadOfTheSurface) {
    struct Recorder : RunObserver {
        std::vector<int> days;
        std::vector<std::pair<int, int>> hours;
        std::vector<double> innerSurface;
        void DayStarted(TempField&, int day) override { days.push_back(day); }
        void HourReached(TempField& f, int day, int hour) override {
            hours.emplace_back(day, hour);
            innerSurface.push_back(f.solver.temperatures()[0]);
        }
    } recorder;
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->CloseDay();
    ScopedMessageRecorder messages;
    RecordingSurface s;
    RunContext context;
    context.surface = &s;
    context.observer = &recorder;
    ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), context), 1);
    EXPECT_EQ(recorder.days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(recorder.hours.size(), 240u);
    EXPECT_EQ(recorder.hours[13], std::make_pair(1, 13));
    EXPECT_EQ(recorder.hours.back(), std::make_pair(10, 23));
    // Hour h of the last day is sample 12 h of the stored day.
    EXPECT_EQ(static_cast<float>(recorder.innerSurface[216 + 7]), field->fieldHistory[12 * 7][0]);
    EXPECT_TRUE(s.rectangles().empty()) << "no layer drawing";
    EXPECT_EQ(s.presentCount(), 0);
    for (const auto* t : s.texts()) // the checks' texts only, in the corner
        EXPECT_TRUE(t->x1 == 10 && t->y1 == 10) << t->text;
}

TEST(TemperatureRunDrawing, RunWithoutSurfaceStillComputes) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12);
    field->CloseDay();
    ScopedMessageRecorder messages;
    ASSERT_EQ(field->RunTemperatureCalculation(DesignSection::AsEntered(field->layerSet), RunContext{}), 1);
    EXPECT_EQ(field->fieldComputed, 1);
}

} // namespace
} // namespace zelvin
