// A short demonstration of the thermal engine on a sample wall: the K and D listing and the
// verdict of a temperature run under the default design day.
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/RunResult.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "platform/RecordingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

using namespace zelvin;

namespace {

void SetDefaultBoundaryConditions(TempField& field) {
    field.cityIndex = -1;
    field.outdoorMean = 40.0f;
    field.outdoorAmplitude = 5.0f;
    field.indoorMean = 26.0f;
    field.indoorAmplitude = 0.0f;
    RegenerateHourly(field.indoorAirHourly, field.indoorMean, field.indoorAmplitude);
    RegenerateHourly(field.outdoorAirHourly, field.outdoorMean, field.outdoorAmplitude);
    field.solarHourly.fill(0.0f);
    field.absorptance = 0.7f;
    field.innerCoefficient = 8.7f;
    field.outerCoefficient = 19.0f;
    field.fieldComputed = 0;
    field.slowDraw = false;
}

void AddSampleWall(TempField& field) {
    const std::string brick = Utf8ToGbk("重砂浆粘土砖砌体");
    const std::string plaster = Utf8ToGbk("水泥砂浆");
    const float plasterS = 0.27f * std::sqrt(0.93f * 1800.0f * 1.05f);
    // Dialog coordinates start at 0; the layer set keeps them 100 mm further right.
    field.AddLayer(MakeNewLayer(100.0f, 340.0f, 12, {brick, 0.81f, 1800.0f, 1.05f, 10.63f}, 1), {0, 1, 0});
    field.AddLayer(MakeNewLayer(340.0f, 360.0f, 2, {plaster, 0.93f, 1800.0f, 1.05f, plasterS}, 2), {0, 2, 1});
}

} // namespace

int main() {
    SetMessageHook([](std::string_view text) {
        std::printf("[消息]\n%.*s\n\n", static_cast<int>(text.size()), text.data());
    });

    auto field = std::make_unique<TempField>();
    SetDefaultBoundaryConditions(*field);
    AddSampleWall(*field);

    std::printf("Zelvin 引擎演示：240 mm 粘土砖墙 + 20 mm 水泥砂浆（内侧在左）\n\n");

    // The listing as it would appear in the result panel, top to bottom.
    RecordingSurface listing;
    if (field->ListKAndD(DesignSection::AsEntered(field->layerSet), listing)) {
        std::map<std::pair<int, int>, std::pair<std::string, Colour>> last;
        for (const auto* call : listing.texts())
            last[{call->y1, call->x1}] = {call->text, call->textColour};
        std::printf("K 值、D 值：\n");
        for (const auto& [place, text] : last) {
            if (text.second != Rgb(255, 255, 255))
                std::printf("%s\n", text.first.c_str());
        }
        std::printf("\n");
    }

    field->CloseDay();
    RunContext context;
    NullSurface screen;
    context.surface = &screen;
    context.conditions = StoredConditions(*field);
    context.conditions->airConditionedRoom = true;
    context.conditions->verdictCityName = "示例城市";
    std::printf("温度分布计算（室内 26 ℃ 空调，室外 40 - 5cos((h-2)π/12) ℃，无日照）：\n\n");
    const RunResult result = field->Calculate(DesignSection::AsEntered(field->layerSet), context);
    if (!result.accepted)
        return 1;
    ShowMessage(result.message);
    std::printf("内表面最高温度 %.2f ℃（%02d:%02d），D = %.3f，K = %.3f，第十天与第九天最大差 %.1e K\n",
                static_cast<double>(field->seriesStats[kInnerSurface][kMax]),
                static_cast<int>(field->extremeTimes[kInnerSurfaceMaxTime]) / 60,
                static_cast<int>(field->extremeTimes[kInnerSurfaceMaxTime]) % 60,
                static_cast<double>(field->inertiaD), static_cast<double>(field->coefficientK),
                static_cast<double>(field->periodicResidual));
    return 0;
}
