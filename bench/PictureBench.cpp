// Pictures: the PNG encoding of a chart against Qt's own PNG writer, the whole
// `zelvin-cli chart ... --png` against the same command built the way it was before
// zelvin-cli shed Qt, and a 200-node run drawn into the window's kind of image.
// Goals: encoding <= 0.4 x Qt's writer; chart --png <= 0.6 x the earlier command.
// With ZELVIN_BENCH_BEFORE=DIR (the bin folder of an older build) its chart command is timed too.
#include "BenchSupport.h"

#include "analysis/Analyses.h"
#include "cli/CliCase.h"
#include "document/RunOnView.h"
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "platform/LineByLineSurface.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "qt/ImageExport.h"
#include "qt/PngEncoder.h"
#include "qt/QPainterSurface.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace zelvin;
using namespace zelvin::bench;

namespace {

const std::string kWall = ZELVIN_SOURCE_DIR "/data/samples/brick-wall.zld";

void EncodingAndCommand() {
    CliCase c(ZELVIN_BIN_DIR "/");
    if (!c.OpenAndCompute(kWall, {})) {
        std::printf("pictures: not measured (the sample wall cannot be computed)\n");
        return;
    }
    const QImage image = RenderImage([&](DrawingSurface& s) {
        DrawIndoorSideChart(c.field(), DesignSection::AsEntered(c.field().layerSet), s);
    });
    std::size_t qtBytes = 0, ownBytes = 0;
    const std::vector<double> e = AlternatingMedians({[&] {
                                                          QByteArray bytes;
                                                          QBuffer buffer(&bytes);
                                                          buffer.open(QIODevice::WriteOnly);
                                                          image.save(&buffer, "PNG");
                                                          qtBytes = static_cast<std::size_t>(bytes.size());
                                                      },
                                                      [&] {
                                                          QByteArray bytes;
                                                          std::string error;
                                                          PngEncoder::Encode(image, bytes, error);
                                                          ownBytes = static_cast<std::size_t>(bytes.size());
                                                      }},
                                                     40);
    std::printf("PNG encoding of the indoor-side chart, 1500 x 650 (median of 40):\n");
    std::printf("  Qt's PNG writer   %7.3f ms, %zu bytes\n", e[0] * 1e3, qtBytes);
    std::printf("  PngEncoder        %7.3f ms, %zu bytes\n", e[1] * 1e3, ownBytes);
    std::printf("  goal: encoding ratio %.2f, target <= 0.40\n", e[1] / e[0]);

    const std::string bin = ZELVIN_BIN_DIR;
    const std::string out = (std::filesystem::temp_directory_path() / "zelvin-bench-chart.png").string();
    std::vector<std::function<void()>> tasks{
        [&] {
            RunQuietly(bin + "/zelvin-cli", {"chart", kWall, "indoor", "--png", out});
        },
        [&] {
            RunQuietly(bin + "/zelvin-bench-chart-before-split", {kWall, out, bin});
        },
    };
    const char* before = std::getenv("ZELVIN_BENCH_BEFORE");
    if (before)
        tasks.push_back([&] {
            RunQuietly(std::string(before) + "/zelvin-cli", {"chart", kWall, "indoor", "--png", out});
        });
    const Medians m = AlternatingTimes(tasks, 40);
    const std::vector<double>& t = m.wall;
    const std::vector<double>& p = m.processor;
    std::printf("zelvin-cli chart brick-wall.zld indoor --png (median of 40 alternating runs; elapsed, "
                "processor):\n");
    std::printf("  as built before (one Qt program, Qt's PNG writer) %7.3f ms, %7.3f ms\n", t[1] * 1e3,
                p[1] * 1e3);
    std::printf("  zelvin-cli chart                                  %7.3f ms, %7.3f ms\n", t[0] * 1e3,
                p[0] * 1e3);
    if (before)
        std::printf("  zelvin-cli chart of %s %7.3f ms, %7.3f ms\n", before, t[2] * 1e3, p[2] * 1e3);
    std::printf("  goal: chart --png ratio %.2f elapsed (%.2f processor), target <= 0.60\n", t[0] / t[1],
                p[0] / p[1]);
    // The reconstruction above is built from today's sources, so it shares every later gain of
    // the reading and the calculation; an older build is the command as it really was.
    if (before)
        std::printf("  goal: chart --png ratio to %s %.2f elapsed (%.2f processor), target <= 0.60\n", before,
                    t[0] / t[2], p[0] / p[2]);
    std::filesystem::remove(out);
}

// A run at 200 nodes on the window's kind of surface, against the same run drawing nothing.
void WindowRun() {
    TempField field;
    RegenerateHourly(field.indoorAirHourly, 26.0f, 0.0f);
    RegenerateHourly(field.outdoorAirHourly, 40.0f, 5.0f);
    for (int h = 6; h <= 18; ++h)
        field.solarHourly[h] = 50.0f * static_cast<float>(h - 6) * static_cast<float>(18 - h);
    field.absorptance = 0.7f;
    field.innerCoefficient = 8.7f;
    field.outerCoefficient = 19.0f;
    field.AddLayer(MakeNewLayer(100.0f, 340.0f, 198, {"", 0.81f, 1800.0f, 1.05f, 10.63f}, 1), {0, 1, 0});
    field.AddLayer(MakeNewLayer(340.0f, 360.0f, 2, {"", 0.93f, 1800.0f, 1.05f, 11.32f}, 2), {0, 2, 1});
    field.CloseDay();
    ScopedMessageRecorder quiet;
    QImage image(1500, 650, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto run = [&](DrawingSurface& surface) {
        RunTemperaturesOnView(field, DesignSection::AsEntered(field.layerSet), StoredConditions(field),
                              surface, ViewGeometry{});
    };
    const std::vector<double> t = AlternatingMedians({[&] {
                                                          QPainterSurface surface(&image);
                                                          run(surface);
                                                      },
                                                      [&] {
                                                          QPainterSurface surface(&image);
                                                          LineByLineSurface lines(surface);
                                                          run(lines);
                                                      },
                                                      [&] {
                                                          NullSurface surface;
                                                          run(surface);
                                                      },
                                                      [&] {
                                                          QPainterSurface surface(&image);
                                                          surface.setTextPictures(false);
                                                          run(surface);
                                                      }},
                                                     20);
    std::printf("a run at 200 nodes drawn on the window's surface (median of 20):\n");
    std::printf("  drawn %7.3f ms, drawing nothing %7.3f ms: the drawing takes %.3f ms\n", t[0] * 1e3,
                t[2] * 1e3, (t[0] - t[2]) * 1e3);
    std::printf("  the same with every profile drawn line by line %7.3f ms: the profiles' lines take %.3f ms "
                "less as polylines\n",
                t[1] * 1e3, (t[1] - t[0]) * 1e3);
    std::printf(
        "  the same with every text drawn afresh %7.3f ms: the texts take %.3f ms less as kept pixels\n",
        t[3] * 1e3, (t[3] - t[0]) * 1e3);
    quiet.clear();
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    EncodingAndCommand();
    WindowRun();
    return 0;
}
