/*
 * Checks StorageCoefficientOf against hand-worked values for three materials, and for a plain 0
 * when one or all of the inputs are zero.
 */
#include "engine/StorageCoefficient.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

struct StorageCase {
    float conductivity, density, specificHeat;
    float expected;
    float tolerance;
};

class StorageCoefficientTest : public ::testing::TestWithParam<StorageCase> {};

TEST_P(StorageCoefficientTest, MatchesTheFormula) {
    const StorageCase& c = GetParam();
    EXPECT_NEAR(StorageCoefficientOf(c.conductivity, c.density, c.specificHeat), c.expected, c.tolerance);
}

// The expected values are 0.27 x sqrt(conductivity x density x specific heat): for brick 0.27 x
// sqrt(1530.9) = 10.564. The zero cases have tolerance 0 and must match exactly.
INSTANTIATE_TEST_SUITE_P(
    Materials, StorageCoefficientTest,
    ::testing::Values(StorageCase{0.81f, 1800, 1.05f, 10.564f, 0.0005f}, // brick masonry
                      StorageCase{1.74f, 2500, 0.92f, 17.081f, 0.0005f}, // reinforced concrete
                      StorageCase{0.042f, 30, 1.38f, 0.356f, 0.0005f},   // EPS
                      StorageCase{0, 1800, 1.05f, 0, 0}, StorageCase{0.81f, 0, 1.05f, 0, 0},
                      StorageCase{0.81f, 1800, 0, 0, 0}, StorageCase{0, 0, 0, 0, 0}));

} // namespace
} // namespace zelvin
