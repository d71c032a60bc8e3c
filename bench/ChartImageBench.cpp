// Time to render each chart of a computed day into a 1500 x 650 image through the Qt
// surface, as the window, the printer and the image export do (no slow drawing).
#include "analysis/Analyses.h"
#include "document/CZelvinDoc.h"
#include "engine/NewLayer.h"
#include "platform/Messages.h"
#include "qt/ImageExport.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace zelvin;

// A 240 mm brick wall plastered on both sides, in the sun, computed once.
TempField& ComputedDay() {
    static ProcessState state;
    static CZelvinDoc doc(state);
    static bool computed = false;
    if (!computed) {
        TempField& f = doc.field();
        float x = 100;
        int slot = 0;
        for (auto [width, lambda, rho, c, s] : {std::array<float, 5>{20, 0.76f, 1500, 1.05f, 9.34f},
                                                std::array<float, 5>{240, 0.81f, 1800, 1.05f, 10.56f},
                                                std::array<float, 5>{20, 0.93f, 1800, 1.05f, 11.32f}}) {
            f.AddLayer(
                MakeNewLayer(x, x + width, static_cast<int>(width / 5), {"layer", lambda, rho, c, s}, 1),
                {0, static_cast<std::uint8_t>(slot + 1), static_cast<std::uint8_t>(slot)});
            x += width;
            ++slot;
        }
        for (int h = 6; h <= 18; ++h)
            f.solarHourly[h] = 600.0f - 15.0f * static_cast<float>((h - 12) * (h - 12));
        f.CloseDay();
        ScopedMessageRecorder quiet;
        RunContext context;
        f.RunTemperatureCalculation(DesignSection::AsEntered(f.layerSet), context);
        computed = true;
    }
    return doc.field();
}

template <void (*Draw)(TempField&, const DesignSection&, DrawingSurface&)>
void BM_ChartImage(benchmark::State& state) {
    TempField& field = ComputedDay();
    const DesignSection section = DesignSection::AsEntered(field.layerSet);
    for (auto _ : state) {
        QImage image = RenderImage([&](DrawingSurface& surface) { Draw(field, section, surface); });
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_ChartImage<DrawIndoorSideChart>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartImage<DrawOutdoorSideChart>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartImage<DrawEnvelopeAttenuationChart>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartImage<DrawInnerSurfaceAttenuationChart>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartImage<DrawTwoWayWaveChart>)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Goal: under 20 ms per chart.\n");
    return 0;
}
