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
    const std::string gbk = Utf8ToGbk(longName);
    const LayerRecord r = MakeNewLayer(0, 100, 20, {gbk, 0.81f, 1800, 1.05f, 10.63f}, 1);
    const std::string_view kept = FieldText(r.materialName, sizeof r.materialName);
    EXPECT_EQ(kept.size(), 48u);
    EXPECT_EQ(GbkToUtf8(kept), longName.substr(0, 2 + 23 * 3));
    EXPECT_EQ(GbkToUtf8(FieldText(r.edgeName[2], sizeof r.edgeName[2])), "内  部边界");
    EXPECT_EQ(FieldText(r.edgeValueText[1], sizeof r.edgeValueText[1]), "?");
}

} // namespace
} // namespace zelvin
