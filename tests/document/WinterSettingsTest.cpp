#include "document/WinterSettings.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

struct OutOfBound {
    const char* key;
    double value;
    const char* named; // the bound's words the message must carry
};

// A figure outside its bound is dropped (the default stands) and named with what is used instead;
// the other figures of the file are kept.
TEST(WinterSettingsTest, FigureOutsideItsBoundIsDroppedAndNamed) {
    const OutOfBound cases[] = {
        {"indoorTemperature", 1000, "温度应在 -80 ~ 100 °C 之间"},
        {"indoorHumidity", 0, "相对湿度应在 1 ~ 100 % 之间"},
        {"indoorHumidity", 150, "相对湿度应在 1 ~ 100 % 之间"},
        {"outdoorTemperature", -300, "温度应在 -80 ~ 100 °C 之间"},
        {"allowedMoistureIncrease", 1e9, "重量湿度允许增量 [Δω]应在 0.01 ~ 100 % 之间"},
        {"heatingMeanTemperature", -500, "温度应在"},
        {"heatingMeanHumidity", -5, "相对湿度应在"},
        {"heatingDays", 400, "供暖期天数应在 1 ~ 366 d 之间"},
        {"heatingDays", 90.5, "且为整数"},
        {"positionFactor", 0.7, "温差修正系数 ε2 应为 1、0.8 或 0.5（输入的是 0.7）"},
        {"positionFactor", 1e300, "ε2 应为 1、0.8 或 0.5"},
    };
    const WinterSettings defaults;
    for (const OutOfBound& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        nlohmann::json companion = {{"winter", {{"indoorTemperature", 20}, {"target", "dew"}}}};
        companion["winter"][c.key] = c.value;
        const WinterSettings s = ReadWinterSettings(companion);
        const std::vector<std::string> messages = WinterSettingsOutsideBounds(companion);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.key), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("改用"), std::string::npos) << messages[0];
        EXPECT_EQ(s.target, WinterTarget::NoCondensation);
        EXPECT_EQ(s.indoorTemperature,
                  std::string_view(c.key) == "indoorTemperature" ? defaults.indoorTemperature : 20);
        EXPECT_EQ(s.indoorHumidity, defaults.indoorHumidity);
        EXPECT_FALSE(s.outdoorTemperature);
        EXPECT_FALSE(s.allowedMoistureIncrease);
        EXPECT_FALSE(s.heatingMeanTemperature);
        EXPECT_FALSE(s.heatingMeanHumidity);
        EXPECT_FALSE(s.heatingDays);
        EXPECT_EQ(s.positionFactor, defaults.positionFactor);
    }
}

// A value of the wrong kind, or none of a choice's values, is dropped as silently as an
// absent one would be, so it is named too, with what is used instead.
TEST(WinterSettingsTest, AValueOfTheWrongKindIsNamed) {
    const struct {
        nlohmann::json companion;
        const char* named;
    } cases[] = {
        {{{"winter", {{"indoorTemperature", "warm"}}}}, "indoorTemperature 不是数值（文件中的是 \"warm\"）"},
        {{{"winter", {{"heatingDays", {1, 2}}}}}, "heatingDays 不是数值（文件中的是 [1,2]）"},
        {{{"winter", {{"positionFactor", true}}}}, "positionFactor 不是数值"},
        {{{"winter", {{"target", "dew point"}}}}, "target 不是 comfort 或 dew（文件中的是 \"dew point\"）"},
        {{{"winter", {{"kind", "tent"}}}}, "kind 不是一种构造类型"},
        {{{"winter", {{"ribbedCeiling", "yes"}}}}, "ribbedCeiling 不是 true 或 false"},
        {{{"winter", {{"city", 5}}}}, "city 不是城市名称"},
        {{{"winter", 5}}, "winter 不是一组设定（文件中的是 5）。本次计算全部改用默认值。"},
        {{{"winter", {{"indoorTemperature", std::string(1000, 'x')}}}}, "（文件中的是 \"xxxxxxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const std::vector<std::string> messages = WinterSettingsOutsideBounds(c.companion);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("改用"), std::string::npos) << messages[0];
        EXPECT_LT(messages[0].size(), 300u) << "a long value is shortened";
    }
    EXPECT_TRUE(WinterSettingsOutsideBounds({{"winter", {{"target", "comfort"}, {"kind", "roof"}}}}).empty());
}

// The layer entries are held to their bounds as the winter figures are.
TEST(WinterSettingsTest, ALayerEntryOfTheWrongKindOrOutsideItsBoundIsNamed) {
    const struct {
        nlohmann::json companion;
        const char* named;
    } cases[] = {
        {{{"layers", 7}}, "layers 不是各层数据的列表（文件中的是 7）"},
        {{{"layers", {nlohmann::json::object(), 5}}}, "layers 第 2 项不是一组设定"},
        {{{"layers", {{{"correctionFactor", 5}}}}},
         "layers 第 1 项的 correctionFactor：修正系数 a应在 1 ~ 3"},
        {{{"layers", {{{"correctionFactor", "1.1"}}}}}, "correctionFactor 不是数值"},
        {{{"layers", {{{"vapourPermeability", 1e-310}}}}}, "vapourPermeability：蒸汽渗透系数 μ应在"},
        {{{"layers", {{{"vapourResistance", -1}}}}}, "vapourResistance：蒸汽渗透阻 H应在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const std::vector<std::string> messages = LayerEntriesOutsideBounds(c.companion);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
    }
    EXPECT_TRUE(LayerEntriesOutsideBounds(
                    {{"layers",
                      {nlohmann::json::object(), {{"correctionFactor", 1.1}, {"vapourPermeability", 0.5}}}}})
                    .empty());
}

TEST(WinterSettingsTest, FiguresWithinTheirBoundsAreTakenWithoutMessage) {
    const nlohmann::json companion = {{"winter",
                                       {{"indoorTemperature", -80},
                                        {"indoorHumidity", 100},
                                        {"outdoorTemperature", -20},
                                        {"allowedMoistureIncrease", 0.01},
                                        {"heatingMeanTemperature", 100},
                                        {"heatingMeanHumidity", 1},
                                        {"heatingDays", 366},
                                        {"positionFactor", 0.8}}}};
    EXPECT_TRUE(WinterSettingsOutsideBounds(companion).empty());
    const WinterSettings s = ReadWinterSettings(companion);
    EXPECT_EQ(s.indoorTemperature, -80);
    EXPECT_EQ(s.indoorHumidity, 100);
    EXPECT_EQ(s.outdoorTemperature, -20);
    EXPECT_EQ(s.allowedMoistureIncrease, 0.01);
    EXPECT_EQ(s.heatingMeanTemperature, 100);
    EXPECT_EQ(s.heatingMeanHumidity, 1);
    EXPECT_EQ(s.heatingDays, 366);
    EXPECT_EQ(s.positionFactor, 0.8);
}

} // namespace
} // namespace zelvin
