#include "document/WinterCheck.h"
#include "document/data/UserMaterials.h"

#include "../DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvin {
namespace {

TEST(UserMaterialVapour, APermeabilityIsKeptWithTheMaterialAndOlderLinesStillRead) {
    std::vector<UserMaterial> materials{{"某保温板", 0.03f, 30, 1.4f, 1.1f, 0.162f},
                                        {"某砌块", 0.5f, 900, 1.0f, 0, 0}};
    const std::string text = FormatUserMaterials(materials);
    // The line without a permeability keeps the five fields older versions write and read.
    EXPECT_NE(text.find("某砌块\t0.5\t900\t1\t0\n"), std::string::npos) << text;
    std::istringstream in(text);
    std::vector<UserMaterial> back;
    ASSERT_TRUE(ReadUserMaterials(in, back).ok());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].vapourPermeability, 0.162f);
    EXPECT_EQ(back[1].vapourPermeability, 0.0f);
    // A permeability that is not a positive number spoils the line.
    std::istringstream bad("某板\t0.03\t30\t1.4\t0\t-1\n");
    EXPECT_TRUE(ReadUserMaterials(bad, back).damaged());
}

TEST(UserMaterialVapour, TheUserLibraryComesBeforeTheTable) {
    testing::ScratchFolder folder;
    testing::WriteBytes(folder.file("UserMaterial.txt"), "# user\n钢筋混凝土\t1.74\t2500\t0.92\t0\t0.2\n");
    WinterData data;
    std::string error;
    ASSERT_TRUE(LoadWinterData(ZELVIN_BIN_DIR "/", data, error, folder.file("UserMaterial.txt"))) << error;
    EXPECT_EQ(data.vapour.Find("钢筋混凝土"), 0.2f);
    WinterData shipped;
    ASSERT_TRUE(LoadWinterData(ZELVIN_BIN_DIR "/", shipped, error));
    EXPECT_EQ(shipped.vapour.Find("钢筋混凝土"), 0.158);
}

} // namespace
} // namespace zelvin
