#include "analysis/HarmonicCheck.h"

#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zelvin {
namespace {

struct LayerSpec {
    float thicknessMm;
    int divisions;
    float conductivity, density, specificHeat;
};

struct SectionCase {
    const char* name;
    std::vector<LayerSpec> layers;
    float solarPeak; // W/m2 at noon, 0 for none
};

// A design day like the document's defaults, optionally with sun on the wall, and the layers
// laid from the room outward at 100 mm.
std::unique_ptr<TempField> MakeSection(const SectionCase& c) {
    auto field = std::make_unique<TempField>();
    field->outdoorMean = 32;
    field->outdoorAmplitude = 5;
    field->indoorMean = 26;
    field->indoorAmplitude = 0;
    RegenerateHourly(field->outdoorAirHourly, field->outdoorMean, field->outdoorAmplitude);
    RegenerateHourly(field->indoorAirHourly, field->indoorMean, field->indoorAmplitude);
    for (int h = 0; h < kHours; ++h) {
        const double s = std::sin((h - 6) * 3.14159265358979 / 12.0);
        field->solarHourly[h] = (h >= 6 && h <= 18) ? static_cast<float>(c.solarPeak * s) : 0.0f;
    }
    field->absorptance = 0.7f;
    field->innerCoefficient = 8.7f;
    field->outerCoefficient = 19.0f;
    float x = 100;
    std::uint8_t serial = 1;
    for (const LayerSpec& l : c.layers) {
        const float s = 0.27f * std::sqrt(l.conductivity * l.density * l.specificHeat);
        field->AddLayer(MakeNewLayer(x, x + l.thicknessMm, l.divisions,
                                     {"layer", l.conductivity, l.density, l.specificHeat, s}, serial),
                        {0, serial, static_cast<std::uint8_t>(serial - 1)});
        x += l.thicknessMm;
        ++serial;
    }
    return field;
}

void Compute(TempField& field) {
    field.CloseDay();
    NullSurface surface;
    RunContext context;
    context.surface = &surface;
    context.conditions = StoredConditions(field);
    context.conditions->airConditionedRoom = true;
    context.conditions->verdictCityName = "test";
    ASSERT_EQ(field.RunTemperatureCalculation(DesignSection::AsEntered(field.layerSet), context), 1);
}

class HarmonicCheckAgreement : public ::testing::TestWithParam<SectionCase> {};

// The computed day's first-harmonic response must agree with the analytic periodic solution.
TEST_P(HarmonicCheckAgreement, ComputedFirstHarmonicMatchesTheHarmonicMethod) {
    ScopedMessageRecorder messages;
    auto field = MakeSection(GetParam());
    Compute(*field);
    HarmonicCheckFigures f;
    ASSERT_EQ(ComputeHarmonicCheck(*field, DesignSection::AsEntered(field->layerSet), f), 1);
    ASSERT_TRUE(f.computedAttenuationKnown);
    ASSERT_TRUE(f.computedLagKnown);
    EXPECT_NEAR(f.computedAttenuation, f.harmonicAttenuation, 0.03 * f.harmonicAttenuation);
    EXPECT_LE(std::abs(f.lagDifferenceMinutes), 10.0);
    EXPECT_NEAR(f.attenuationDifferencePercent,
                (f.computedAttenuation - f.harmonicAttenuation) / f.harmonicAttenuation * 100.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, HarmonicCheckAgreement,
    ::testing::Values(
        SectionCase{"brick240", {{240, 48, 0.81f, 1800, 1.05f}}, 0},
        SectionCase{"plasterConcreteInsulationSunlit",
                    {{20, 4, 0.87f, 1700, 1.05f}, {200, 40, 1.74f, 2500, 0.92f}, {60, 12, 0.042f, 30, 1.38f}},
                    600},
        SectionCase{
            "lightInsulationInside", {{50, 10, 0.042f, 30, 1.38f}, {120, 24, 1.74f, 2500, 0.92f}}, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample documents, read from their file image: the layer block, then the boundary
// conditions at the start of the model block (little-endian, as the document stores them).
std::unique_ptr<TempField> ReadSample(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2)
        return nullptr;
    const int n = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
    const std::size_t model = 2 + 247 * static_cast<std::size_t>(n);
    if (n > kMaxLayers || bytes.size() != model + 237820)
        return nullptr;
    auto field = std::make_unique<TempField>();
    for (int i = 0; i < n; ++i) {
        const char* p = bytes.data() + 2 + 247 * i;
        LayerFlags flags{};
        std::memcpy(&flags, p, 3);
        // The 244-byte record's fields at their stored offsets.
        const char* r = p + 3;
        const auto f32 = [r](std::size_t at) {
            float v;
            std::memcpy(&v, r + at, 4);
            return v;
        };
        const auto i32 = [r](std::size_t at) {
            std::int32_t v;
            std::memcpy(&v, r + at, 4);
            return v;
        };
        Layer record{};
        record.xLeft = f32(0);
        record.yTop = f32(4);
        record.xRight = f32(8);
        record.yBottom = f32(12);
        record.divisions = i32(16);
        record.rowDivisions = i32(20);
        record.fillPattern = static_cast<std::uint8_t>(r[24]);
        record.outlineStyle = static_cast<std::uint8_t>(r[25]);
        record.conductivity = f32(28);
        record.density = f32(32);
        record.specificHeat = f32(36);
        record.storageCoefficient = f32(40);
        record.materialName = GbkToUtf8(FieldText(r + 44, 50));
        for (std::size_t k = 0; k < 4; ++k) {
            record.edgeName[k] = GbkToUtf8(FieldText(r + 94 + 11 * k, 11));
            record.edgeValueText[k] = GbkToUtf8(FieldText(r + 138 + 10 * k, 10));
            record.edgeType[k] = i32(180 + 4 * k);
            record.edgeValue[k] = f32(196 + 4 * k);
            record.edgeParamA[k] = f32(212 + 4 * k);
            record.edgeParamB[k] = f32(228 + 4 * k);
        }
        field->layerSet.layerFlags[i] = flags;
        field->layerSet.layers[i] = record;
    }
    field->layerSet.layerCount = n;
    auto readFloat = [&](std::size_t offset) {
        float v;
        std::memcpy(&v, bytes.data() + model + offset, 4);
        return v;
    };
    field->absorptance = readFloat(0);
    field->innerCoefficient = readFloat(4);
    field->outerCoefficient = readFloat(8);
    for (int h = 0; h < 24; ++h) {
        field->indoorAirHourly[h] = readFloat(12 + 12 * h);
        field->outdoorAirHourly[h] = readFloat(16 + 12 * h);
        field->solarHourly[h] = readFloat(20 + 12 * h);
    }
    std::memcpy(&field->SunDirection, bytes.data() + model + 300, 4);
    return field;
}

class SampleAgreement : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleAgreement, ComputedFirstHarmonicMatchesTheHarmonicMethod) {
    ScopedMessageRecorder messages;
    auto field = ReadSample(std::string(ZELVIN_SOURCE_DIR "/data/samples/") + GetParam());
    ASSERT_NE(field, nullptr) << GetParam();
    Compute(*field);
    HarmonicCheckFigures f;
    ASSERT_EQ(ComputeHarmonicCheck(*field, DesignSection::AsEntered(field->layerSet), f), 1);
    ASSERT_TRUE(f.computedAttenuationKnown && f.computedLagKnown);
    EXPECT_NEAR(f.computedAttenuation, f.harmonicAttenuation, 0.03 * f.harmonicAttenuation);
    EXPECT_LE(std::abs(f.lagDifferenceMinutes), 10.0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleAgreement,
                         ::testing::Values("brick-wall.zld", "insulated-roof.zld", "light-wall.zld"));

TEST(HarmonicCheck, BrickWallFiguresAndMessage) {
    ScopedMessageRecorder messages;
    auto field = MakeSection({"brick", {{240, 48, 0.81f, 1800, 1.05f}}, 0});
    Compute(*field);
    messages.clear();
    ASSERT_EQ(RunHarmonicCheckCommand(*field, DesignSection::AsEntered(field->layerSet)), 1);
    ASSERT_EQ(messages.messages().size(), 1u);
    const std::string& text = messages.messages()[0];
    EXPECT_NE(text.find("衰减因子 f = |Y12|/K =  0.363"), std::string::npos) << text;
    EXPECT_NE(text.find("延迟时间 =   8.15 h"), std::string::npos) << text;
    EXPECT_NE(text.find("周期传热系数 |Y12| =  0.783"), std::string::npos) << text;
    EXPECT_EQ(text.find("--"), std::string::npos) << text;
    // A 240 mm brick wall settles well within ten days.
    EXPECT_LE(field->periodicResidual, kSettledResidual);
    EXPECT_NE(text.find("已达到周期稳定"), std::string::npos);
    EXPECT_EQ(text.find("尚未达到周期稳定"), std::string::npos);
}

TEST(HarmonicCheck, LeavesTheStoredResultsOfTheRunAsTheyWere) {
    ScopedMessageRecorder messages;
    auto field = MakeSection({"brick", {{240, 48, 0.81f, 1800, 1.05f}}, 400});
    Compute(*field);
    auto before = std::make_unique<TempField>(*field);
    HarmonicCheckFigures f;
    ASSERT_EQ(ComputeHarmonicCheck(*field, DesignSection::AsEntered(field->layerSet), f), 1);
    EXPECT_EQ(field->fieldHistory, before->fieldHistory);
    EXPECT_EQ(field->seriesStats, before->seriesStats);
    EXPECT_EQ(field->extremeTimes, before->extremeTimes);
    EXPECT_EQ(field->dailyHeat, before->dailyHeat);
    EXPECT_EQ(field->hourlyMax, before->hourlyMax);
    EXPECT_EQ(field->hourlyMin, before->hourlyMin);
    EXPECT_EQ(field->fieldComputed, 1);
}

TEST(HarmonicCheck, UnsettledRunIsSaidSo) {
    HarmonicCheckFigures f;
    f.method.decrementFactor = 0.1;
    f.periodicResidual = 0.25f;
    f.settled = false;
    f.computedAttenuationKnown = f.computedLagKnown = true;
    const std::string text = HarmonicCheckMessage(f);
    EXPECT_NE(text.find("最大差值 = 0.2500 ℃"), std::string::npos) << text;
    EXPECT_NE(text.find("尚未达到周期稳定"), std::string::npos) << text;
}

TEST(HarmonicCheck, ComputedFiguresMissingWithoutASolAirWave) {
    // Constant outdoor air and no sun: the first harmonic is zero, the method's figures stand.
    ScopedMessageRecorder messages;
    auto field = MakeSection({"brick", {{240, 48, 0.81f, 1800, 1.05f}}, 0});
    field->outdoorAmplitude = 0;
    RegenerateHourly(field->outdoorAirHourly, 30, 0);
    Compute(*field);
    HarmonicCheckFigures f;
    ASSERT_EQ(ComputeHarmonicCheck(*field, DesignSection::AsEntered(field->layerSet), f), 1);
    EXPECT_FALSE(f.computedAttenuationKnown && f.computedLagKnown);
    const std::string text = HarmonicCheckMessage(f);
    EXPECT_NE(text.find("无法由计算结果求衰减和延迟"), std::string::npos) << text;
    EXPECT_NE(text.find("--"), std::string::npos) << text;
    EXPECT_NEAR(f.method.decrementFactor, 0.363, 0.002);
}

TEST(HarmonicCheck, RefusedBeforeAComputedDayAndForAnUnusableSection) {
    ScopedMessageRecorder messages;
    auto field = MakeSection({"brick", {{240, 48, 0.81f, 1800, 1.05f}}, 0});
    HarmonicCheckFigures f;
    EXPECT_EQ(RunHarmonicCheckCommand(*field, DesignSection::AsEntered(field->layerSet)), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], kHarmonicCheckNotComputedMessage);

    Compute(*field);
    messages.clear();
    field->layerSet.layers[0].density = 0;
    EXPECT_EQ(ComputeHarmonicCheck(*field, DesignSection::AsEntered(field->layerSet), f), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], kHarmonicCheckInvalidSectionMessage);
}

} // namespace
} // namespace zelvin
