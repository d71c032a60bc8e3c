#include "document/data/CityLookup.h"

#include "../forms/TwoCitiesClimate.h"
#include "document/data/ClimateDatabase.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

TEST(CityLookup, ByNameThenByPosition) {
    auto db = testing::TwoCities();
    // A third city named as a position: its name wins over the position it spells.
    ClimateCity named;
    named.name = std::string(1, '1');
    db->cities.push_back(named);
    db->cityCount = 3;
    const struct {
        const char* given;
        int expected;
    } cases[] = {
        {"热城", 0}, {"温城", 1}, {"1", 2},   {"0", 0},   {"2", 2},     {"3", -1},
        {"-1", -1},  {"", -1},    {"1x", -1}, {" 0", -1}, {"冷城", -1}, {"热", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCity(*db, c.given), c.expected) << c.given;
}

TEST(CityLookup, AnEmptyDatabaseHasNoCity) {
    ClimateDatabase empty;
    EXPECT_EQ(FindCity(empty, "0"), -1);
    EXPECT_EQ(FindCity(empty, ""), -1);
}

} // namespace
} // namespace zelvin
