/*
 * Opens each shipped sample document and takes it through the same path to a finished temperature
 * run: load, layer arrangement, the geometric, coordinate and boundary checks, closing the day,
 * then the calculation on a surface that stands in for the window. One message recorder spans the
 * whole path and must still be empty after loading, after the checks and after the run. The stored
 * bytes are compared last with the copy in the build folder.
 */
#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zelvin {
namespace {

struct SampleCase {
    const char* file;
    int layers;
    int sunDirection;
    float thicknessMm;
};

class SampleDocuments : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleDocuments, OpensCleanlyPassesTheChecksAndComputes) {
    const std::string path = std::string(ZELVIN_SOURCE_DIR) + "/data/samples/" + GetParam().file;
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    ASSERT_TRUE(doc.OnOpenDocument(path).ok) << (messages.messages().empty() ? "" : messages.messages()[0]);
    EXPECT_TRUE(messages.messages().empty());

    TempField& f = doc.field();
    ASSERT_EQ(f.layerSet.layerCount, GetParam().layers);
    EXPECT_EQ(f.SunDirection, GetParam().sunDirection);
    EXPECT_EQ(f.cityIndex, -1);
    EXPECT_EQ(f.layerSet.layers[0].xLeft, 100);
    const Layer& last = f.layerSet.layers[f.layerSet.layerCount - 1];
    // The first layer starts at 100, so the last right edge less 100 is the thickness of the whole
    // section: 280 for the brick wall means an edge at 380.
    EXPECT_EQ(last.xRight - 100, GetParam().thicknessMm);
    for (int i = 0; i < f.layerSet.layerCount; ++i) {
        const Layer& layer = f.layerSet.layers[i];
        EXPECT_GT(layer.divisions, 0);
        EXPECT_GT(layer.storageCoefficient, 0);
        EXPECT_EQ(f.layerSet.layerFlags[i].position, i);
    }

    EXPECT_EQ(f.Arrange(), 1);
    EXPECT_EQ(f.GeometricCheck(), 1);
    EXPECT_EQ(f.CoordinatesCheck(), 1);
    EXPECT_LE(f.columnCount, kMaxColumns);
    EXPECT_EQ(f.BoundaryCheck(), 1);
    EXPECT_TRUE(messages.messages().empty());

    NullSurface surface;
    RunContext context;
    context.surface = &surface;
    f.CloseDay();
    ASSERT_EQ(f.RunTemperatureCalculation(DesignSection::AsEntered(f.layerSet), context), 1);
    EXPECT_EQ(f.fieldComputed, 1);
    EXPECT_TRUE(messages.messages().empty()) << "the run shows nothing; the command shows its verdict";

    // The copies in data/samples are what the build's sample program writes.
    const std::string built = std::string(ZELVIN_BIN_DIR) + "/samples/" + GetParam().file;
    // The comparison is made only where the build folder holds the sample; otherwise the test ends
    // with the run.
    if (std::filesystem::exists(built)) {
        EXPECT_EQ(testing::ReadBytes(built), testing::ReadBytes(path)) << built;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleDocuments,
                         ::testing::Values(SampleCase{"brick-wall.zld", 3, 0, 280},
                                           SampleCase{"insulated-roof.zld", 4, 4, 220},
                                           SampleCase{"light-wall.zld", 3, 0, 127}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Test names may hold only letters, digits and underscores, so the
                             // hyphen is replaced and the extension dropped. For "brick-wall.zld"
                             // the hyphen is at 5 and the dot at 10: the parts are "brick" and the
                             // 10 - 5 - 1 = 4 characters "wall", giving "brick_wall".
                             return name.substr(0, name.find('-')) + "_" +
                                    name.substr(name.find('-') + 1, name.find('.') - name.find('-') - 1);
                         });

} // namespace
} // namespace zelvin
