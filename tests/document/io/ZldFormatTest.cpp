#include "document/io/ZldFormat.h"

#include "document/io/ZldLayerConversion.h"

#include "../DocumentTestSupport.h"
#include "engine/TempField.h"

#include <bit>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;

std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes.at(offset + static_cast<std::size_t>(i)));
    return v;
}
float F32At(const std::string& bytes, std::size_t offset) {
    return std::bit_cast<float>(U32At(bytes, offset));
}
std::int32_t I32At(const std::string& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(U32At(bytes, offset));
}

// A model in which every stored field holds a value that tells where it came from.
std::unique_ptr<TempField> DistinctModel() {
    auto f = std::make_unique<TempField>();
    PutLayer(*f, MakeLayer(100, 120, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f, 2));
    PutLayer(*f, MakeLayer(120, 360, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f, 3));
    f->absorptance = 0.7f;
    f->innerCoefficient = 8.7f;
    f->outerCoefficient = 19.0f;
    for (int h = 0; h < kHours; ++h) {
        f->indoorAirHourly[h] = 1000.0f + static_cast<float>(h);
        f->outdoorAirHourly[h] = 2000.0f + static_cast<float>(h);
        f->solarHourly[h] = 3000.0f + static_cast<float>(h);
    }
    f->SunDirection = 3;
    f->cityIndex = -1;
    for (int k = 0; k < kSamplesPerDay; ++k) {
        for (int node = 0; node < kNodeCount; ++node)
            f->fieldHistory[k][node] = static_cast<float>(k * 1000 + node);
        f->indoorAirSeries[k] = 0.5f + static_cast<float>(k);
        f->outdoorAirSeries[k] = 0.25f + static_cast<float>(k);
        f->solAirSeries[k] = 0.125f + static_cast<float>(k);
        f->innerFlowSeries[k] = -0.5f - static_cast<float>(k);
        f->outerFlowSeries[k] = -0.25f - static_cast<float>(k);
    }
    for (int s = 0; s < kSeriesCount; ++s)
        for (int j = 0; j < 4; ++j)
            f->seriesStats[s][j] = static_cast<float>(100 * s + j);
    for (int i = 0; i < 14; ++i)
        f->extremeTimes[i] = static_cast<float>(5 * i);
    f->outdoorMean = 40;
    f->outdoorAmplitude = 5;
    f->indoorMean = 26;
    f->indoorAmplitude = 1.5f;
    f->dailyHeat = {12.5f, -7.25f};
    f->fieldComputed = 1;
    f->columnCount = 57;
    return f;
}

TEST(ZldFormat, EmptyDocumentIs237822BytesStartingWithTwoZeroBytes) {
    TempField field;
    const std::string bytes = SerializeZld(field);
    ASSERT_EQ(bytes.size(), 237822u);
    EXPECT_EQ(bytes[0], '\0');
    EXPECT_EQ(bytes[1], '\0');
}

TEST(ZldFormat, LayerBlockHoldsCountFlagsAndRecordsByteForByte) {
    auto f = DistinctModel();
    PutLayer(*f, MakeLayer(360, 380, "石灰石膏砂浆", 0.76f, 1500, 1.05f, 9.44f));
    ZldLayerRecord carried = ZldRecordFromLayer(f->layerSet.layers[1]);
    carried.reserved1[0] = 0x5A; // carried, whatever it holds
    carried.reserved2[1] = 0xA5;
    f->layerSet.layers[1] = LayerFromZldRecord(carried);
    const std::string bytes = SerializeZld(*f);
    ASSERT_EQ(bytes.size(), ZldFileSize(3));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x00);
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = 2 + 247 * static_cast<std::size_t>(i);
        const ZldLayerRecord r = ZldRecordFromLayer(f->layerSet.layers[i]);
        EXPECT_EQ(bytes[at], 0);
        EXPECT_EQ(static_cast<unsigned char>(bytes[at + 1]), i + 1) << "serial";
        EXPECT_EQ(static_cast<unsigned char>(bytes[at + 2]), i) << "position";
        const std::size_t rec = at + 3;
        EXPECT_EQ(F32At(bytes, rec + 0), r.xLeft);
        EXPECT_EQ(F32At(bytes, rec + 4), r.yTop);
        EXPECT_EQ(F32At(bytes, rec + 8), r.xRight);
        EXPECT_EQ(F32At(bytes, rec + 12), r.yBottom);
        EXPECT_EQ(I32At(bytes, rec + 16), r.divisions);
        EXPECT_EQ(I32At(bytes, rec + 20), 1);
        EXPECT_EQ(static_cast<unsigned char>(bytes[rec + 24]), r.fillPattern);
        EXPECT_EQ(static_cast<unsigned char>(bytes[rec + 25]), r.outlineStyle);
        EXPECT_EQ(static_cast<unsigned char>(bytes[rec + 26]), r.reserved1[0]);
        EXPECT_EQ(F32At(bytes, rec + 28), r.conductivity);
        EXPECT_EQ(F32At(bytes, rec + 32), r.density);
        EXPECT_EQ(F32At(bytes, rec + 36), r.specificHeat);
        EXPECT_EQ(F32At(bytes, rec + 40), r.storageCoefficient);
        EXPECT_EQ(bytes.substr(rec + 44, 50), std::string(r.materialName, 50));
        EXPECT_EQ(bytes.substr(rec + 94, 44), std::string(&r.edgeName[0][0], 44));
        EXPECT_EQ(bytes.substr(rec + 138, 40), std::string(&r.edgeValueText[0][0], 40));
        EXPECT_EQ(static_cast<unsigned char>(bytes[rec + 179]), r.reserved2[1]);
        for (int e = 0; e < 4; ++e) {
            EXPECT_EQ(I32At(bytes, rec + 180 + 4 * e), r.edgeType[e]);
            EXPECT_EQ(F32At(bytes, rec + 196 + 4 * e), r.edgeValue[e]);
            EXPECT_EQ(F32At(bytes, rec + 212 + 4 * e), r.edgeParamA[e]);
            EXPECT_EQ(F32At(bytes, rec + 228 + 4 * e), r.edgeParamB[e]);
        }
    }
    // The GBK name starts the text field as stored bytes.
    EXPECT_EQ(bytes.substr(2 + 247 + 3 + 44, 16), Utf8ToGbk("重砂浆粘土砖砌体"));
}

struct ModelField {
    const char* name;
    std::size_t offset; // from the end of the layer block
    float expected;
};

class ZldModelBlock : public ::testing::TestWithParam<ModelField> {};

TEST_P(ZldModelBlock, FieldSitsAtItsOffset) {
    auto f = DistinctModel();
    const std::string bytes = SerializeZld(*f);
    const std::size_t base = 2 + 247 * 2;
    EXPECT_EQ(F32At(bytes, base + GetParam().offset), GetParam().expected) << GetParam().name;
}

// Offsets of the model block; extreme times go to the file in the order maxima of inner
// surface, outer surface, sol-air, indoor air, outdoor air, then the same minima (the
// model numbers them 0 1 2 6 7 and 3 4 5 8 9, and extremeTimes[i] = 5 i here).
INSTANTIATE_TEST_SUITE_P(
    Offsets, ZldModelBlock,
    ::testing::Values(
        ModelField{"absorptance", 0, 0.7f}, ModelField{"innerCoefficient", 4, 8.7f},
        ModelField{"outerCoefficient", 8, 19.0f}, ModelField{"indoorHour0", 12, 1000},
        ModelField{"outdoorHour0", 16, 2000}, ModelField{"solarHour0", 20, 3000},
        ModelField{"indoorHour23", 12 + 12 * 23, 1023}, ModelField{"solarHour23", 20 + 12 * 23, 3023},
        ModelField{"history0_0", 308, 0}, ModelField{"history0_200", 308 + 800, 200},
        ModelField{"indoorSeries0", 308 + 804, 0.5f}, ModelField{"outdoorSeries0", 308 + 808, 0.25f},
        ModelField{"solAirSeries0", 308 + 812, 0.125f}, ModelField{"innerFlow0", 308 + 816, -0.5f},
        ModelField{"outerFlow0", 308 + 820, -0.25f}, ModelField{"history1_0", 308 + 824, 1000},
        ModelField{"history287_7", 308 + 824 * 287 + 28, 287007},
        ModelField{"outerFlow287", 308 + 824 * 287 + 820, -287.25f}, ModelField{"stats0max", 237620, 0},
        ModelField{"stats0mean", 237632, 3}, ModelField{"stats4mean", 237620 + 76, 403},
        ModelField{"maxInnerTime", 237700, 0}, ModelField{"maxSolAirTime", 237708, 10},
        ModelField{"maxIndoorTime", 237712, 30}, ModelField{"maxOutdoorTime", 237716, 35},
        ModelField{"minInnerTime", 237720, 15}, ModelField{"minSolAirTime", 237728, 25},
        ModelField{"minIndoorTime", 237732, 40}, ModelField{"minOutdoorTime", 237736, 45},
        ModelField{"outdoorMean", 237740, 40}, ModelField{"outdoorAmplitude", 237744, 5},
        ModelField{"indoorMean", 237748, 26}, ModelField{"indoorAmplitude", 237752, 1.5f},
        ModelField{"stats5max", 237756, 500}, ModelField{"stats6mean", 237756 + 28, 603},
        ModelField{"maxInnerFlowTime", 237788, 50}, ModelField{"maxOuterFlowTime", 237792, 55},
        ModelField{"minInnerFlowTime", 237796, 60}, ModelField{"minOuterFlowTime", 237800, 65},
        ModelField{"dailyHeatInner", 237804, 12.5f}, ModelField{"dailyHeatOuter", 237808, -7.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZldFormat, IntegerFieldsOfTheModelBlock) {
    auto f = DistinctModel();
    const std::string bytes = SerializeZld(*f);
    const std::size_t base = 2 + 247 * 2;
    EXPECT_EQ(I32At(bytes, base + 300), 3);
    EXPECT_EQ(U32At(bytes, base + 304), 0xFFFFFFFFu) << "cityIndex -1";
    EXPECT_EQ(I32At(bytes, base + 237812), 1);
    EXPECT_EQ(I32At(bytes, base + 237816), 57);
    EXPECT_EQ(bytes.size(), base + 237820);
}

TEST(ZldFormat, ReadsBackWhatWasWrittenAndRebuildsTheEndOfTheDay) {
    auto written = DistinctModel();
    const std::string bytes = SerializeZld(*written);

    auto read = std::make_unique<TempField>();
    read->indoorAirHourly[24] = -99;
    read->fieldHistory[288][5] = -98;
    read->fieldHistory[3][201] = -97;
    read->inertiaD = 4.5f;
    const FileStatus status = ReadZld(bytes, "wall.zld", *read);
    ASSERT_TRUE(status.ok) << status.message;

    EXPECT_EQ(SerializeZld(*read), bytes);
    EXPECT_EQ(read->layerSet.layerCount, 2);
    EXPECT_EQ(read->layerSet.layers[1].materialName, written->layerSet.layers[1].materialName);
    EXPECT_EQ(read->cityIndex, -1);
    EXPECT_EQ(read->columnCount, 57);
    EXPECT_EQ(read->extremeTimes, written->extremeTimes);
    EXPECT_EQ(read->seriesStats, written->seriesStats);
    // Element 288 of the sample series is rebuilt from element 0.
    EXPECT_EQ(read->indoorAirSeries[288], read->indoorAirSeries[0]);
    EXPECT_EQ(read->outdoorAirSeries[288], read->outdoorAirSeries[0]);
    EXPECT_EQ(read->solAirSeries[288], read->solAirSeries[0]);
    EXPECT_EQ(read->innerFlowSeries[288], read->innerFlowSeries[0]);
    EXPECT_EQ(read->outerFlowSeries[288], read->outerFlowSeries[0]);
    // What the file does not hold keeps its value.
    EXPECT_EQ(read->indoorAirHourly[24], -99);
    EXPECT_EQ(read->fieldHistory[288][5], -98);
    EXPECT_EQ(read->fieldHistory[3][201], -97);
    EXPECT_EQ(read->inertiaD, 4.5f);
}

TEST(ZldFormat, DeletedSlotsAreSkippedAndTheRestKeepsItsOrder) {
    auto f = DistinctModel();
    PutLayer(*f, MakeLayer(360, 380, "石灰石膏砂浆", 0.76f, 1500, 1.05f, 9.44f));
    f->layerSet.layerFlags[1].deleted = 1;
    const std::string bytes = SerializeZld(*f);
    ASSERT_EQ(bytes.size(), ZldFileSize(2));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 2);
    // Memory is not changed by the skip.
    EXPECT_EQ(f->layerSet.layerCount, 3);
    EXPECT_EQ(f->layerSet.layerFlags[1].deleted, 1);

    auto read = std::make_unique<TempField>();
    ASSERT_TRUE(ReadZld(bytes, "x.zld", *read).ok);
    ASSERT_EQ(read->layerSet.layerCount, 2);
    EXPECT_EQ(read->layerSet.layers[0].xLeft, 100);
    EXPECT_EQ(read->layerSet.layers[1].xLeft, 360);
    EXPECT_EQ(read->layerSet.layerFlags[1].serial, 3);
    EXPECT_EQ(read->layerSet.layerFlags[1].position, 2);
    EXPECT_EQ(read->layerSet.layerFlags[1].deleted, 0);
}

struct Refusal {
    const char* name;
    std::string bytes;
    const char* expectedInMessage;
};

std::string ImageWithCount(int storedCount, std::size_t size) {
    std::string bytes(size, '\x11');
    bytes[0] = static_cast<char>(storedCount & 0xFF);
    bytes[1] = static_cast<char>(storedCount >> 8);
    return bytes;
}

class ZldRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ZldRefusal, IsRefusedWithAMessageAndChangesNothing) {
    auto field = DistinctModel();
    field->indoorAirHourly[24] = 7;
    const std::string before = SerializeZld(*field);
    const FileStatus status = ReadZld(GetParam().bytes, "/data/walls/bad.zld", *field);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("/data/walls/bad.zld"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find(GetParam().expectedInMessage), std::string::npos) << status.message;
    EXPECT_EQ(SerializeZld(*field), before);
    EXPECT_EQ(field->layerSet.layerCount, 2);
    EXPECT_EQ(field->indoorAirHourly[24], 7);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZldRefusal,
    ::testing::Values(Refusal{"empty", "", "0 字节"}, Refusal{"oneByte", std::string(1, '\0'), "1 字节"},
                      Refusal{"count101", ImageWithCount(101, ZldFileSize(101)), "101"},
                      Refusal{"count65535", ImageWithCount(65535, 4000), "65535"},
                      Refusal{"short", ImageWithCount(1, ZldFileSize(1) - 1), "文件不完整"},
                      Refusal{"shortByALayer", ImageWithCount(3, ZldFileSize(2)), "文件不完整"},
                      Refusal{"long", ImageWithCount(0, ZldFileSize(0) + 1), "多余"},
                      Refusal{"longByALayer", ImageWithCount(2, ZldFileSize(3)), "多余"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZldFormat, ReadsFromAStreamAndRefusesOneFarTooLong) {
    auto written = DistinctModel();
    std::istringstream good(SerializeZld(*written));
    auto read = std::make_unique<TempField>();
    ASSERT_TRUE(ReadZld(good, "a.zld", *read).ok);
    EXPECT_EQ(read->layerSet.layerCount, 2);

    std::istringstream huge(ImageWithCount(100, 1'000'000));
    const FileStatus status = ReadZld(huge, "big.zld", *read);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("超过"), std::string::npos) << status.message;
    EXPECT_EQ(read->layerSet.layerCount, 2);
}

TEST(ZldFormat, HundredLayersIsTheLargestFileAccepted) {
    auto f = std::make_unique<TempField>();
    for (int i = 0; i < kMaxLayers; ++i)
        PutLayer(*f, MakeLayer(100.0f + 10 * i, 110.0f + 10 * i, "x", 1, 1, 1, 1));
    const std::string bytes = SerializeZld(*f);
    ASSERT_EQ(bytes.size(), ZldFileSize(100));
    std::istringstream in(bytes);
    auto read = std::make_unique<TempField>();
    ASSERT_TRUE(ReadZld(in, "full.zld", *read).ok);
    EXPECT_EQ(read->layerSet.layerCount, 100);
    EXPECT_EQ(read->layerSet.layers[99].xLeft, 1090);
}

} // namespace
} // namespace zelvin
