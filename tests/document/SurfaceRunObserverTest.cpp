// What the window shows during a temperature run: the hour texts, the profile and the layers.
#include "document/SurfaceRunObserver.h"
#include "analysis/Fourier.h"
#include "analysis/SingleHarmonic.h"
#include "document/RunOnView.h"
#include "document/TemperatureProfile.h"
#include "platform/Messages.h"
#include "platform/RecordingSurface.h"
#include "platform/SlowDrawPause.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);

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
    ASSERT_TRUE(RunTemperaturesOnView(*field, DesignSection::AsEntered(field->layerSet),
                                      StoredConditions(*field), s, ViewGeometry{})
                    .accepted);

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

// The single-harmonic analysis shows its ten days on the view as the run does, through the same
// observer: the hour texts, and the profile's pauses when drawing slowly.
std::unique_ptr<TempField> ComputedWall() {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 0, 240, 12);
    field->CloseDay();
    ScopedMessageRecorder quiet;
    EXPECT_TRUE(field->Calculate(DesignSection::AsEntered(field->layerSet), RunContext{}).accepted);
    return field;
}

TEST(SingleHarmonicDrawing, ShowsTheProgressOfTenDays) {
    auto field = ComputedWall();
    const FourierCoefficients fourier = ComputeFourier(field->solAirSeries).coefficients;
    field->slowDraw = true;
    ScopedMessageRecorder rec;
    PauseRecorder pauses;
    RecordingSurface s;
    SurfaceRunObserver days(s, ViewGeometry{});
    ASSERT_TRUE(RunSingleHarmonicAnalysis(*field, DesignSection::AsEntered(field->layerSet), 1, fourier.A[1],
                                          fourier.Fi[1], SingleHarmonicOptions{}, &s, &days)
                    .completed);
    auto texts = s.textsAt(100, 30);
    ASSERT_EQ(texts.size(), 480u);
    EXPECT_EQ(texts.front(), " 第 1 天 00 点  ");
    EXPECT_EQ(texts[1], " 第 1 天 00 点  ");
    EXPECT_EQ(texts.back(), " 第 10 天 23 点  ");
    int red = 0;
    for (const auto* t : s.texts())
        if (t->x1 == 100 && t->y1 == 30 && t->textColour == kRed)
            ++red;
    EXPECT_EQ(red, 240);
    int profile = 0, chart = 0;
    for (int ms : pauses.pauses) {
        if (ms == 30)
            ++profile;
        else if (ms == 50)
            ++chart;
    }
    EXPECT_EQ(profile, 480);
    EXPECT_EQ(chart, 288);
}

} // namespace
} // namespace zelvin
