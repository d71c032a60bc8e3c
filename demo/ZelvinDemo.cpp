// A short demonstration of the thermal engine on a sample wall: the K and D listing and the
// verdict of a temperature run under the default design day.
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/RunResult.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

    // The listing as the result panel shows it, top to bottom.
    const KAndDListing listing =
        field->ListKAndD(DesignSection::AsEntered(field->layerSet), StoredConditions(*field), nullptr);
    if (listing.status) {
        const SteadyIndices& ix = listing.indices;
        auto f = [](float v) { return static_cast<double>(v); };
        std::printf("K 值、D 值：\n");
        for (int i = 1; i <= ix.layerCount; ++i) {
            const SteadyIndices::Layer& l = ix.layers[static_cast<std::size_t>(i - 1)];
            std::printf(" 第 %d 层 R=%6.3f  S=%6.3f  RS=%6.3f \n", i, f(l.R), f(l.S), f(l.RS));
        }
        std::printf(" 热惰性 D =%6.3f \n", f(ix.D));
        std::printf(" 内表面空气 R=%6.3f  \n", f(ix.Rin));
        for (int i = 1; i <= ix.layerCount; ++i)
            std::printf(" 第 %d 层 R=%6.3f \n", i, f(ix.layers[static_cast<std::size_t>(i - 1)].R));
        std::printf(" 外表面空气 R=%6.3f  \n", f(ix.Rout));
        std::printf(" 传热阻  R0 =%6.3f \n", f(ix.R0));
        std::printf(" 传热系数 K =%6.3f \n", f(ix.K));
        std::printf("\n");
    }

    field->CloseDay();
    RunContext context;
    context.conditions = StoredConditions(*field);
    context.conditions->airConditionedRoom = true;
    context.conditions->verdictCityName = "示例城市";
    std::printf("温度分布计算（室内 26 ℃ 空调，室外 40 - 5cos((h-2)π/12) ℃，无日照）：\n\n");
    const RunResult result = field->Calculate(DesignSection::AsEntered(field->layerSet), context);
    if (!result.accepted) {
        for (const std::string& message : result.refusal.messages)
            ShowMessage(message, MessageKind::warning);
        return 1;
    }
    ShowMessage(result.message);
    std::printf("内表面最高温度 %.2f ℃（%02d:%02d），D = %.3f，K = %.3f，第十天与第九天最大差 %.1e K\n",
                static_cast<double>(field->seriesStats[kInnerSurface][kMax]),
                static_cast<int>(field->extremeTimes[kInnerSurfaceMaxTime]) / 60,
                static_cast<int>(field->extremeTimes[kInnerSurfaceMaxTime]) % 60,
                static_cast<double>(field->inertiaD), static_cast<double>(field->coefficientK),
                static_cast<double>(field->periodicResidual));
    return 0;
}
