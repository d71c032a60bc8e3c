#include "engine/PlausibleRanges.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

TEST(PlausibleRangesTest, UsualMaterialsPassAndSlipsAreNamed) {
    struct Case {
        double lambda, rho, c;
        const char* named; // nullptr: usual
    };
    const Case cases[] = {
        {1.74, 2500, 0.92, nullptr}, // reinforced concrete
        {0.030, 35, 1.38, nullptr},  // XPS
        {58.2, 7850, 0.48, nullptr}, // steel
        {0.22, 700, 1.05, nullptr},  // aerated concrete
        {0.03, 2500, 0.92, "导热系数 λ = 0.03"},
        {1.74, 20000, 0.92, "密度 ρ = 20000"},
        {0.81, 1800, 10.5, "比热容 c = 10.5"},
        {0.81, 1800, 0.105, "比热容 c = 0.105"},
    };
    for (const Case& c : cases) {
        const std::string warning = ImplausibleMaterialFigures(c.lambda, c.rho, c.c);
        if (!c.named) {
            EXPECT_EQ(warning, "") << c.lambda << " " << c.rho;
            continue;
        }
        EXPECT_NE(warning.find(c.named), std::string::npos) << warning;
        EXPECT_NE(warning.find("数值已按输入采用"), std::string::npos) << warning;
    }
}

TEST(PlausibleRangesTest, SurfaceCoefficientsOutsideTheirUsualRangeAreNamed) {
    EXPECT_EQ(ImplausibleSurfaceCoefficients(8.7, 19), "");
    EXPECT_NE(ImplausibleSurfaceCoefficients(1.5, 19).find("αi = 1.5"), std::string::npos);
    EXPECT_NE(ImplausibleSurfaceCoefficients(8.7, 150).find("αe = 150"), std::string::npos);
}

} // namespace
} // namespace zelvin
