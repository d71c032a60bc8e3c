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
