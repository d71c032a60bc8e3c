#include "document/io/TextReport.h"

#include "../DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "platform/Messages.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;
using testing::ReadBytes;
using testing::ScratchFolder;

const std::string kFixtures = std::string(ZELVIN_TEST_DIR) + "/document/fixtures/";

void SetCity(CZelvinDoc& doc, const char* utf8) {
    doc.cityName = utf8;
}

// A plastered brick wall before any calculation: defaults of a new document, south, Beijing.
void BuildWall(CZelvinDoc& doc) {
    TempField& f = doc.field();
    PutLayer(f, MakeLayer(100, 120, "石灰石膏砂浆", 0.76f, 1500, 1.05f, 9.44f));
    PutLayer(f, MakeLayer(120, 360, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f));
    PutLayer(f, MakeLayer(360, 380, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    f.SunDirection = 1;
    SetCity(doc, "北京");
}

// A day as a computed run leaves it, made from smooth waves so that every value is known:
// sol-air and outdoor air peak at 14:00, the inner surface at 17:45, the indoor air is
// constant (a one-sided outdoor wave).
void BuildComputedDay(CZelvinDoc& doc) {
    TempField& f = doc.field();
    PutLayer(f, MakeLayer(100, 300, "钢筋混凝土", 1.74f, 2500, 0.92f, 17.06f));
    f.SunDirection = 4;
    SetCity(doc, "广州");
    f.columnCount = 40;
    f.absorptance = 0.7f;
    for (int h = 0; h < kHours; ++h) {
        const float c = std::cos(static_cast<float>(h - 14) * 0.2617994f);
        f.solarHourly[h] = c > 0 ? 800.0f * c : 0.0f;
    }
    auto wave = [](int k, int peakMinute) {
        return std::cos(static_cast<float>(5 * k - peakMinute) * 0.00436332f);
    };
    for (int k = 0; k < kSamplesPerDay; ++k) {
        f.indoorAirSeries[k] = 26;
        f.outdoorAirSeries[k] = 35 + 5 * wave(k, 840);
        f.solAirSeries[k] = 42 + 12.5f * wave(k, 840);
        f.fieldHistory[k][0] = 27.5f + 0.75f * wave(k, 1065);
        f.fieldHistory[k][41] = 40 + 10 * wave(k, 870);
        f.fieldHistory[k][42] = -1000; // beyond the outer surface: never printed
        f.innerFlowSeries[k] = (f.fieldHistory[k][0] - 26) * 8.7f;
        f.outerFlowSeries[k] = (f.solAirSeries[k] - f.fieldHistory[k][41]) * 19;
    }
    f.seriesStats = {{{28.25f, 26.75f, 27.5f, 27.5f},
                      {50, 30, 40, 40},
                      {26, 26, 26, 26},
                      {40, 30, 35, 35},
                      {54.5f, 29.5f, 42, 42},
                      {19.575f, 6.525f, 13.05f, 13.05f},
                      {120.3f, -80.1f, 20.1f, 15.2f}}};
    f.extremeTimes = {1065, 870, 840, 345, 150, 120, 1435, 840, 1435, 120, 1065, 505, 345, 1310};
    f.dailyHeat = {313.2f, 364.8f};
    f.fieldComputed = 1;
}

std::string Golden(const std::string& name, const std::string& rendered) {
    const std::string path = kFixtures + name;
    // Set ZELVIN_WRITE_GOLDEN=1 to rewrite the golden files after a deliberate change.
    if (std::getenv("ZELVIN_WRITE_GOLDEN"))
        testing::WriteBytes(path, rendered);
    return ReadBytes(path);
}

class TextReportFixture : public ::testing::Test {
  protected:
    TextReportFixture() : doc(state) {}
    ProcessState state;
    CZelvinDoc doc;
};

TEST_F(TextReportFixture, BeforeAnyCalculationMatchesTheGoldenReport) {
    BuildWall(doc);
    const std::string report = RenderTextReport(doc);
    EXPECT_EQ(report, Golden("report-before-calculation.txt", report));
    // Nothing of a calculation: no attenuation, no hourly temperatures, no surfaces.
    EXPECT_EQ(report.find(Utf8ToGbk("逐时温度")), std::string::npos);
    EXPECT_EQ(report.find(Utf8ToGbk("衰减倍数")), std::string::npos);
    EXPECT_EQ(report.find(Utf8ToGbk("内表面:")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 朝向: 南 \n")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 城市： 北京 \n")), std::string::npos);
}

TEST_F(TextReportFixture, AComputedDayMatchesTheGoldenReport) {
    BuildComputedDay(doc);
    const std::string report = RenderTextReport(doc);
    EXPECT_EQ(report, Golden("report-computed.txt", report));
    EXPECT_NE(report.find(
                  Utf8ToGbk(" 延迟时间 Delay= 03:45  综合温度峰值时刻= 14:00  内表面温度峰值时刻= 17:45\n")),
              std::string::npos);
    EXPECT_EQ(report.find("-1000.00"), std::string::npos) << "node N+2 printed as the outer surface";
}

// Times that are not times (a damaged file) print as 00:00 instead of converting undefined values.
TEST_F(TextReportFixture, ATimeThatIsNotANumberPrintsAsMidnight) {
    BuildComputedDay(doc);
    doc.field().extremeTimes[kSolAirMaxTime] = std::numeric_limits<float>::quiet_NaN();
    doc.field().extremeTimes[kInnerFlowMaxTime] = 3.0e30f;
    const std::string report = RenderTextReport(doc);
    EXPECT_NE(report.find(
                  Utf8ToGbk(" 延迟时间 Delay= 00:00  综合温度峰值时刻= 00:00  内表面温度峰值时刻= 17:45\n")),
              std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk("\n 热流最大值时刻= 00:00  最小值时刻= 05:45")), std::string::npos);
}

// Values between a heading and the next line break, as numbers.
std::vector<float> ListAfter(const std::string& report, const std::string& utf8Heading,
                             std::size_t from = 0) {
    const std::string heading = Utf8ToGbk(utf8Heading);
    std::size_t at = report.find(heading, from);
    std::vector<float> values;
    if (at == std::string::npos)
        return values;
    at += heading.size();
    const std::size_t end = report.find('\n', at);
    std::istringstream in(report.substr(at, end - at));
    float v;
    while (in >> v)
        values.push_back(v);
    return values;
}

TEST_F(TextReportFixture, HourlyListsHold25ValuesAndFiveMinuteLists289EndingWithTheFirst) {
    BuildComputedDay(doc);
    const std::string report = RenderTextReport(doc);
    const std::vector<float> solar = ListAfter(report, "\n 逐时太阳辐射: W/(m*m)\n");
    ASSERT_EQ(solar.size(), 25u);
    EXPECT_EQ(solar.front(), solar.back());
    const std::vector<float> indoorHours = ListAfter(report, "\n 逐时温度: ℃\n");
    ASSERT_EQ(indoorHours.size(), 25u);
    std::size_t from = 0;
    for (int list = 0; list < 7; ++list) {
        from = report.find(Utf8ToGbk("每5分钟时刻的"), from);
        ASSERT_NE(from, std::string::npos) << "list " << list;
        const std::vector<float> samples = ListAfter(report, "\n", from);
        ASSERT_EQ(samples.size(), 289u) << "list " << list;
        EXPECT_EQ(samples.front(), samples.back()) << "list " << list;
        ++from;
    }
    EXPECT_EQ(report.find(Utf8ToGbk("每5分钟时刻的"), from), std::string::npos);
}

TEST_F(TextReportFixture, WithNoLayersOnlyTheSurfaceResistancesCount) {
    const std::string report = RenderTextReport(doc);
    EXPECT_TRUE(report.starts_with(Utf8ToGbk(" 板壁:  \n 层数: 0 \n"))) << report.substr(0, 40);
    EXPECT_NE(report.find(Utf8ToGbk(" 总热阻 R=   0.000  (m*m*K)/W\n")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 传热阻 R0=   0.168  (m*m*K)/W\n")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 传热系数 K=   5.968  W/(m*m*K)\n")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 热惰性指标 D=   0.000 \n")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 内表面放热系数=   8.7  W/(m*m*K)\n")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 外表面太阳辐射吸收系数=  0.70 \n")), std::string::npos);
}

TEST_F(TextReportFixture, NameWidthsCountGbkBytes) {
    PutLayer(doc.field(), MakeLayer(100, 110, "砖", 0.81f, 1800, 1.05f, 10.63f));
    PutLayer(doc.field(), MakeLayer(110, 120, "膨胀珍珠岩保温砂浆板材", 0.1f, 400, 1.17f, 2.0f)); // 22 bytes
    const std::string report = RenderTextReport(doc);
    EXPECT_NE(report.find("  1    10.0 " + std::string(16, ' ') + Utf8ToGbk("砖") + "    0.8100 "),
              std::string::npos);
    EXPECT_NE(report.find("  2    10.0 " + Utf8ToGbk("膨胀珍珠岩保温砂浆板材") + "    0.1000 "),
              std::string::npos);
}

struct DelayCase {
    float solAirMax;
    float innerMax;
    const char* delay;
};

class TextReportDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(TextReportDelay, AnEarlierInnerPeakBelongsToTheNextDay) {
    ProcessState state;
    CZelvinDoc doc(state);
    BuildComputedDay(doc);
    doc.field().extremeTimes[kSolAirMaxTime] = GetParam().solAirMax;
    doc.field().extremeTimes[kInnerSurfaceMaxTime] = GetParam().innerMax;
    const std::string report = RenderTextReport(doc);
    EXPECT_NE(report.find(Utf8ToGbk(" 延迟时间 Delay= ") + GetParam().delay), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Times, TextReportDelay,
                         ::testing::Values(DelayCase{840, 120, "12:00"}, DelayCase{840, 1065, "03:45"},
                                           DelayCase{0, 1435, "23:55"}, DelayCase{840, 840, "00:00"},
                                           DelayCase{1435, 0, "00:05"}));

enum class Block { none, outdoor, indoor };
struct BlockCase {
    const char* name;
    int computed;
    float indoorAmplitude;
    float outdoorAmplitude;
    bool solAirConstant; // times of the sol-air maximum and minimum equal
    Block expected;
};

class TextReportAttenuation : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TextReportAttenuation, OneBlockOrNoneByTheWaves) {
    ProcessState state;
    CZelvinDoc doc(state);
    BuildComputedDay(doc);
    const BlockCase& c = GetParam();
    TempField& f = doc.field();
    f.fieldComputed = c.computed;
    f.indoorAmplitude = c.indoorAmplitude;
    f.outdoorAmplitude = c.outdoorAmplitude;
    if (c.solAirConstant)
        f.extremeTimes[kSolAirMinTime] = f.extremeTimes[kSolAirMaxTime] = 1435;
    const std::string report = RenderTextReport(doc);
    const bool outdoor = report.find(Utf8ToGbk(" 板壁衰减倍数 V0=")) != std::string::npos;
    const bool indoor = report.find(Utf8ToGbk(" 内表面衰减倍数 Vi=")) != std::string::npos;
    const bool ud = report.find(" ISO 13786 periodic thermal transmittance Ud == ") != std::string::npos;
    EXPECT_EQ(outdoor, c.expected == Block::outdoor);
    EXPECT_EQ(ud, c.expected == Block::outdoor);
    EXPECT_EQ(indoor, c.expected == Block::indoor);
}

INSTANTIATE_TEST_SUITE_P(Waves, TextReportAttenuation,
                         ::testing::Values(BlockCase{"outdoorWave", 1, 0, 5, false, Block::outdoor},
                                           BlockCase{"indoorWave", 1, 2, 0, true, Block::indoor},
                                           BlockCase{"indoorWaveSolAirMoving", 1, 2, 0, false, Block::none},
                                           BlockCase{"bothWaves", 1, 2, 5, false, Block::none},
                                           BlockCase{"noWave", 1, 0, 0, true, Block::none},
                                           BlockCase{"notComputed", 0, 0, 5, false, Block::none}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextReportFixture, TheIndoorWaveBlockMeasuresFromTheIndoorPeak) {
    BuildComputedDay(doc);
    TempField& f = doc.field();
    f.indoorAmplitude = 2;
    f.outdoorAmplitude = 0;
    f.extremeTimes[kSolAirMinTime] = f.extremeTimes[kSolAirMaxTime];
    f.seriesStats[kIndoorAir][kMax] = 28;
    f.seriesStats[kIndoorAir][kMin] = 24;
    f.extremeTimes[kIndoorAirMaxTime] = 900;
    const std::string report = RenderTextReport(doc);
    EXPECT_NE(report.find(Utf8ToGbk(
                  " 内表面衰减倍数 Vi=   2.667  室内空气温度波幅=  2.000℃  内表面温度波幅=  0.750℃\n")),
              std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(
                  " 延迟时间 Delay= 02:45  室内空气温度峰值时刻= 15:00  内表面温度峰值时刻= 17:45\n")),
              std::string::npos);
}

// A document read from a file may hold a layer whose indices overflow (the calculation refuses
// it): its report says so instead of printing "inf".
TEST(TextReportFigures, FiguresThatAreNotFiniteAreNamedAsSuch) {
    ProcessState state;
    CZelvinDoc doc(state);
    BuildWall(doc);
    doc.field().layerSet.layers[1].conductivity = 1e-45f;
    const std::string report = RenderTextReport(doc);
    EXPECT_EQ(report.find("inf"), std::string::npos);
    EXPECT_EQ(report.find("nan"), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 总热阻 R= 无法计算")), std::string::npos);
    EXPECT_NE(report.find(Utf8ToGbk(" 热惰性指标 D= 无法计算")), std::string::npos);
}

} // namespace
} // namespace zelvin
