/*
 * Supplies tests with a filled TempField and with a recorder for drawing pauses. MakeDay samples
 * the waves of a DaySpec, derives flows and daily heat from them, and calls FillStatistics last
 * because it reads those series back. A test that overwrites a series afterwards has to call
 * FillStatistics again, or the extremes and means still describe the old values; dailyHeat is
 * summed in MakeDay alone.
 */
#pragma once
// A computed day filled by hand: cosine waves with chosen means, amplitudes and peak times,
// the heat flows and day statistics formed from them, and one 240 mm layer.
#include "engine/TempField.h"
#include "platform/SlowDrawPause.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace zelvin::test {

// One cycle lasts 1440 minutes, sampled in steps of 5, so a peakMinute of 900 puts the maximum at
// k = 180 and the minimum at k = 36.
struct Wave {
    float mean = 0;
    float amplitude = 0;
    float peakMinute = 0;
    float at(int k) const {
        return mean + amplitude * static_cast<float>(
                                      std::cos(2.0 * 3.14159265358979 * (5.0 * k - peakMinute) / 1440.0));
    }
};

struct DaySpec {
    Wave indoor{26, 0, 900};
    Wave outdoor{32, 5, 900};
    Wave solAir{35, 10, 780};
    Wave inner{27, 0.8f, 1230};
    Wave outer{33, 6, 840};
};

// The day statistics by the rules of the computed day: ties go to the later sample.
inline void FillStatistics(TempField& f) {
    // Column 0 holds the inner surface and columnCount + 1 the outer, so MakeDay's three columns
    // go with its index 4.
    const int n1 = f.columnCount + 1;
    std::array<std::array<float, kSamplesPerDay>, kSeriesCount> s{};
    for (int k = 0; k < kSamplesPerDay; ++k) {
        s[0][k] = f.fieldHistory[k][0];
        s[1][k] = f.fieldHistory[k][n1];
        s[2][k] = f.indoorAirSeries[k];
        s[3][k] = f.outdoorAirSeries[k];
        s[4][k] = f.solAirSeries[k];
        s[5][k] = f.innerFlowSeries[k];
        s[6][k] = f.outerFlowSeries[k];
    }
    const int maxEntry[7] = {0, 1, 6, 7, 2, 10, 11};
    const int minEntry[7] = {3, 4, 8, 9, 5, 12, 13};
    for (int i = 0; i < kSeriesCount; ++i) {
        float mx = s[i][0], mn = s[i][0], tmx = 0, tmn = 0, sum = 0;
        // The last sample repeats the first and is left out: counting it would weight midnight
        // twice and, with ties going later, time a peak at minute 0 as 1440.
        for (int k = 0; k < kSamplesPerDay - 1; ++k) {
            float v = s[i][k];
            sum += v;
            if (k == 0)
                continue;
            if (v >= mx) {
                mx = v;
                tmx = 5.0f * k;
            }
            if (v <= mn) {
                mn = v;
                tmn = 5.0f * k;
            }
        }
        // Maximum, minimum, the midpoint between them, and the mean of 288 samples.
        f.seriesStats[i] = {mx, mn, (mx + mn) * 0.5f, sum * (1.0f / 288.0f)};
        f.extremeTimes[maxEntry[i]] = tmx;
        f.extremeTimes[minEntry[i]] = tmn;
    }
}

inline std::unique_ptr<TempField> MakeDay(const DaySpec& d = {}) {
    auto f = std::make_unique<TempField>();
    f->innerCoefficient = 8.7f;
    f->outerCoefficient = 19.0f;
    f->columnCount = 3;
    f->fieldComputed = 1;
    f->slowDraw = false;
    Layer layer{};
    layer.xLeft = 0;
    layer.xRight = 240;
    layer.yTop = 50;
    layer.yBottom = 550;
    layer.divisions = 3;
    layer.rowDivisions = 1;
    layer.conductivity = 0.81f;
    layer.density = 1800;
    layer.specificHeat = 1.05f;
    layer.storageCoefficient = 10.63f;
    f->layerSet.layers[0] = layer;
    f->layerSet.layerCount = 1;
    f->dailyHeat = {0, 0};
    for (int k = 0; k < kSamplesPerDay; ++k) {
        const int s = k == kSamplesPerDay - 1 ? 0 : k;
        f->indoorAirSeries[k] = d.indoor.at(s);
        f->outdoorAirSeries[k] = d.outdoor.at(s);
        f->solAirSeries[k] = d.solAir.at(s);
        f->fieldHistory[k][0] = d.inner.at(s);
        f->fieldHistory[k][4] = d.outer.at(s);
        // Both flows are positive towards the room.
        f->innerFlowSeries[k] = (f->fieldHistory[k][0] - f->indoorAirSeries[k]) * f->innerCoefficient;
        f->outerFlowSeries[k] = (f->solAirSeries[k] - f->fieldHistory[k][4]) * f->outerCoefficient;
        if (k < kSamplesPerDay - 1) {
            f->dailyHeat[0] += f->innerFlowSeries[k];
            f->dailyHeat[1] += f->outerFlowSeries[k];
        }
    }
    // A sample stands for 5 minutes, a twelfth of an hour, so the summed W/m2 become Wh/m2.
    f->dailyHeat[0] *= 1.0f / 12.0f;
    f->dailyHeat[1] *= 1.0f / 12.0f;
    FillStatistics(*f);
    return f;
}

// Records the slow-draw pauses of the calling thread instead of waiting.
class ScopedPauseRecorder {
  public:
    // The hook holds this object's address, so the recorder has to stay in place while it is set;
    // nested recorders must end in reverse order for the right hook to come back.
    ScopedPauseRecorder() {
        previous_ = SetPauseHook([this](int ms) { pauses_.push_back(ms); });
    }
    ~ScopedPauseRecorder() { SetPauseHook(std::move(previous_)); }
    const std::vector<int>& pauses() const { return pauses_; }

  private:
    std::vector<int> pauses_;
    PauseHook previous_;
};

} // namespace zelvin::test
