#include "engine/NewLayer.h"
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvin {
namespace {

// A material name longer than the record's 49 bytes is cut before a double-byte character,
// never through it.
TEST(NewLayer, ALongNameIsCutWithoutSplittingACharacter) {
    std::string longName = "ab";
    for (int i = 0; i < 30; ++i)
        longName += "砖";
    const Layer r = MakeNewLayer(0, 100, 20, {longName, 0.81f, 1800, 1.05f, 10.63f}, 1);
    EXPECT_EQ(Utf8ToGbk(r.materialName).size(), 48u);
    EXPECT_EQ(r.materialName, longName.substr(0, 2 + 23 * 3));
    EXPECT_EQ(r.edgeName[2], "内  部边界");
    EXPECT_EQ(r.edgeValueText[1], "?");
}

} // namespace
} // namespace zelvin
