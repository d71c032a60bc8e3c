/*
 * Checks the verdict on the inner surface temperature, its full text as well as its flags, without
 * running a calculation. The tests write orientation, D and the series maxima straight into an
 * otherwise untouched field and call ComputeVerdict, which takes its figures from there. The
 * expected text is built separately from format strings, chosen by what the case table says and
 * not by what the code under test returns. Further tests cover the wording of single lines, the
 * decimals of D and orientations outside the range.
 */
#include "engine/Verdict.h"

#include "engine/TempField.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace zelvin {
namespace {

// The message texts as the code tables give them; the requirement-failed texts end in
// "不满足规范要求!!!" instead of "满足规范要求".
constexpr const char* kRoofHeavy =
    "建筑热工设计规范6.2.1条规定：\n在空调房间重质屋面内表面最高温度不得高于室内温度 2.5 ℃  \n\n "
    "本算例：\n%s  重质屋顶（D=%.1f ≥ 2.5）\n室内空调温度 ti = %5.2f\n 计算得出屋面内表面最高温度 θi.max = "
    "%5.2f\n\n 满足规范要求";
constexpr const char* kRoofLight =
    "建筑热工设计规范6.2.1条规定：\n在空调房间轻质屋面内表面最高温度不得高于室内温度 3.5 ℃  \n\n "
    "本算例：\n%s  轻质屋顶（D=%.1f ＜ 2.5）\n室内空调温度 ti = %5.2f\n 计算得出屋面内表面最高温度 θi.max = "
    "%5.2f\n\n 满足规范要求";
// With natural ventilation D and the indoor temperature do not appear; the two numbers are the
// outdoor maximum and the surface maximum, which the shorter Printf fills in.
constexpr const char* kRoofNatural = "建筑热工设计规范6.2."
                                     "1条规定：\n在自然通风房间屋面内表面最高温度不得高于当地累年日平均温度最"
                                     "高日的最高温度\n\n 本算例：\n%s 累年日平均温度最高日的最高温度 te.max "
                                     "= %5.2f\n 计算得出屋面内表面最高温度 θi.max = %5.2f\n\n 满足规范要求";
constexpr const char* kWallHeavy =
    "建筑热工设计规范6.1.1条规定：\n在空调房间重质外墙内表面最高温度不得高于室内温度 2.0 ℃  \n\n "
    "本算例：\n%s  重质外墙（D=%.1f ≥ 2.5）\n室内空调温度 ti = %5.2f\n 计算得出外墙内表面最高温度 θi.max = "
    "%5.2f\n\n 满足规范要求";
// Differs from the heavy text in more than the words: there is a blank before the indoor
// temperature line, and the comparison sign is the full-width one.
constexpr const char* kWallLight =
    "建筑热工设计规范6.1.1条规定：\n在空调房间轻质外墙内表面最高温度不得高于室内温度 3.0 ℃  \n\n "
    "本算例：\n%s  轻质外墙（D=%.1f ＜ 2.5）\n 室内空调温度 ti = %5.2f\n 计算得出外墙内表面最高温度 θi.max = "
    "%5.2f\n\n 满足规范要求";
constexpr const char* kWallNatural = "建筑热工设计规范6.1."
                                     "1条规定：\n在自然通风房间外墙内表面最高温度不得高于当地累年日平均温度最"
                                     "高日的最高温度\n\n 本算例：\n%s 累年日平均温度最高日的最高温度 te.max "
                                     "= %5.2f\n 计算得出外墙内表面最高温度 θi.max = %5.2f\n\n 满足规范要求";

// Cuts the ending off by its length in bytes and puts the failing one in its place, so the text
// given must end in exactly that phrase.
std::string Failed(std::string passed) {
    const std::string ok = "满足规范要求";
    passed.replace(passed.size() - ok.size(), ok.size(), "不满足规范要求!!!");
    return passed;
}

// The numbers go in the order the air-conditioned formats use them: D, indoor temperature, surface
// maximum. Text beyond the buffer would be cut off.
std::string Printf(const char* format, const char* name, double a, double b, double c) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, name, a, b, c);
    return buffer;
}
// For the natural-ventilation formats: outdoor maximum, then surface maximum. A format with three
// numbers must not come here, since snprintf would read an argument that was not passed.
std::string Printf(const char* format, const char* name, double a, double b) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, name, a, b);
    return buffer;
}

struct VerdictCase {
    const char* label;
    int sunDirection;
    int airConditioned;
    float d, ti, te, theta;
    bool passed;
    bool heavy;
    float limit;
};

class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, TextAndFlags) {
    const VerdictCase& c = GetParam();
    auto field = std::make_unique<TempField>();
    field->SunDirection = c.sunDirection;
    field->inertiaD = c.d;
    // The verdict looks at the maxima of three series; no day has been calculated, so they are
    // planted here.
    field->seriesStats[kInnerSurface][kMax] = c.theta;
    field->seriesStats[kIndoorAir][kMax] = c.ti;
    field->seriesStats[kOutdoorAir][kMax] = c.te;
    const Verdict v = ComputeVerdict(*field, c.airConditioned, "广州");

    // Direction 4 is the horizontal one and means a roof; 0 to 3 are walls.
    const bool roof = c.sunDirection == 4;
    std::string expected;
    if (c.airConditioned) {
        // The class comes from the table and not from D, so a shifted threshold in ComputeVerdict
        // shows up as a different text.
        const char* format = roof ? (c.heavy ? kRoofHeavy : kRoofLight) : (c.heavy ? kWallHeavy : kWallLight);
        expected = Printf(format, "广州", c.d, c.ti, c.theta);
    } else {
        expected = Printf(roof ? kRoofNatural : kWallNatural, "广州", c.te, c.theta);
    }
    if (!c.passed)
        expected = Failed(expected);
    EXPECT_EQ(v.text, expected);
    EXPECT_FALSE(v.orientationError);
    EXPECT_EQ(v.isRoof, roof);
    EXPECT_EQ(v.airConditioned, c.airConditioned != 0);
    EXPECT_EQ(v.heavy, c.heavy);
    EXPECT_EQ(v.passed, c.passed);
    // The limit is a sum of floats and gets a few units of rounding; the surface temperature must
    // come back unchanged.
    EXPECT_FLOAT_EQ(v.limit, c.limit);
    EXPECT_EQ(v.theta, c.theta);
}

// label, SunDirection, air-conditioned, D, ti, te, theta, passed, heavy, limit
INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictTest,
    ::testing::Values(VerdictCase{"roof heavy ok", 4, 1, 3.0f, 26.0f, 35.0f, 28.0f, true, true, 28.5f},
                      VerdictCase{"roof heavy fail", 4, 1, 3.0f, 26.0f, 35.0f, 28.6f, false, true, 28.5f},
                      VerdictCase{"roof light ok", 4, 1, 1.2f, 26.0f, 35.0f, 29.0f, true, false, 29.5f},
                      VerdictCase{"roof light fail", 4, 1, 1.2f, 26.0f, 35.0f, 29.51f, false, false, 29.5f},
                      VerdictCase{"roof natural ok", 4, 0, 1.2f, 26.0f, 35.0f, 34.0f, true, false, 35.0f},
                      VerdictCase{"roof natural fail", 4, 0, 1.2f, 26.0f, 35.0f, 36.0f, false, false, 35.0f},
                      VerdictCase{"wall heavy ok", 1, 1, 3.4f, 26.0f, 38.0f, 27.5f, true, true, 28.0f},
                      VerdictCase{"wall heavy fail", 0, 1, 3.4f, 26.0f, 38.0f, 29.69f, false, true, 28.0f},
                      VerdictCase{"wall light ok", 2, 1, 1.0f, 26.0f, 38.0f, 28.9f, true, false, 29.0f},
                      VerdictCase{"wall light fail", 3, 1, 1.0f, 26.0f, 38.0f, 29.2f, false, false, 29.0f},
                      VerdictCase{"wall natural ok", 1, 0, 1.0f, 26.0f, 38.0f, 37.0f, true, false, 38.0f},
                      VerdictCase{"wall natural fail", 1, 0, 1.0f, 26.0f, 38.0f, 38.5f, false, false, 38.0f},
                      // D = 2.5 counts as heavy; theta equal to the limit meets the requirement
                      VerdictCase{"D 2.5 heavy", 1, 1, 2.5f, 26.0f, 38.0f, 28.0f, true, true, 28.0f},
                      VerdictCase{"roof at limit", 4, 1, 1.0f, 26.5f, 38.0f, 30.0f, true, false, 30.0f},
                      VerdictCase{"natural at limit", 4, 0, 1.0f, 26.0f, 36.25f, 36.25f, true, false,
                                  36.25f}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) {
        // Test names may hold letters, digits and underscores, so "D 2.5 heavy" becomes
        // "D_2_5_heavy".
        std::string name = info.param.label;
        for (char& ch : name)
            if (ch == ' ' || ch == '.')
                ch = '_';
        return name;
    });

// Pins the one blank by which the two wall texts differ on this line. The heavy text is searched
// with the newline directly before the first character, so a blank added there would fail too.
TEST(Verdict, LightWallTextHasTheBlankBeforeTheIndoorTemperature) {
    auto field = std::make_unique<TempField>();
    field->SunDirection = 1;
    field->inertiaD = 1.0f;
    field->seriesStats[kIndoorAir][kMax] = 26.0f;
    field->seriesStats[kInnerSurface][kMax] = 27.0f;
    const std::string light = ComputeVerdict(*field, 1, "X").text;
    field->inertiaD = 3.0f;
    const std::string heavy = ComputeVerdict(*field, 1, "X").text;
    EXPECT_NE(light.find("\n 室内空调温度 ti = 26.00\n"), std::string::npos);
    EXPECT_NE(heavy.find("\n室内空调温度 ti = 26.00\n"), std::string::npos);
}

// One decimal for D unless it would contradict the comparison printed beside it.
TEST(Verdict, DHasTheDecimalsThatKeepTheComparisonTrue) {
    // 2.47 with one decimal would read "2.5 ＜ 2.5", so it gets two; 2.4999 needs four, because
    // 2.50 and 2.500 are just as wrong. 2.44 gives a true 2.4, and 2.96 may round up to 3.0, which
    // is still at least 2.5. The float 2.465 lies slightly below that value and prints as 2.46.
    struct Case {
        float d;
        int direction;
        const char* shown;
    };
    for (const Case c :
         {Case{2.47f, 1, "轻质外墙（D=2.47 ＜ 2.5）"}, Case{2.465f, 4, "轻质屋顶（D=2.46 ＜ 2.5）"},
          Case{2.4999f, 1, "轻质外墙（D=2.4999 ＜ 2.5）"}, Case{2.44f, 1, "轻质外墙（D=2.4 ＜ 2.5）"},
          Case{2.5f, 1, "重质外墙（D=2.5 ≥ 2.5）"}, Case{2.96f, 4, "重质屋顶（D=3.0 ≥ 2.5）"}}) {
        auto field = std::make_unique<TempField>();
        field->SunDirection = c.direction;
        field->inertiaD = c.d;
        field->seriesStats[kIndoorAir][kMax] = 26.0f;
        field->seriesStats[kInnerSurface][kMax] = 27.0f;
        const std::string text = ComputeVerdict(*field, 1, "X").text;
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    }
}

TEST(Verdict, OrientationOutsideTheRange) {
    // One value above the range and one below it. Neither may count as passed, and the text names
    // the number that was given.
    for (int direction : {5, -1}) {
        auto field = std::make_unique<TempField>();
        field->SunDirection = direction;
        const Verdict v = ComputeVerdict(*field, 1, "广州");
        EXPECT_TRUE(v.orientationError);
        EXPECT_FALSE(v.passed);
        EXPECT_EQ(v.text, " 朝向出错 !!! SunDirection = " + std::to_string(direction));
    }
}

} // namespace
} // namespace zelvin
