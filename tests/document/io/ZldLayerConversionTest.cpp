#include "document/io/ZldLayerConversion.h"

#include "document/io/ZldFormat.h"
#include "engine/TempField.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zelvin {
namespace {

// "混凝土" in GBK.
constexpr char kConcreteGbk[] = "\xBB\xEC\xC4\xFD\xCD\xC1";

ZldLayerRecord RecordWithName(std::string_view nameBytes) {
    ZldLayerRecord r{};
    r.xLeft = 100;
    r.xRight = 340;
    r.divisions = 3;
    r.conductivity = 0.81f;
    std::memcpy(r.materialName, nameBytes.data(), std::min(nameBytes.size(), sizeof r.materialName));
    return r;
}

bool SameBytes(const ZldLayerRecord& a, const ZldLayerRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Records whose bytes the program cannot all hold as text: each comes back byte for byte.
TEST(ZldLayerConversion, RecordRoundTripsWhateverItsTextsHold) {
    struct Case {
        const char* what;
        std::string name; // the name field's bytes, zero-padded to 50
        std::string text; // the UTF-8 name the layer gets
    };
    const std::vector<Case> cases = {
        {"GBK name", kConcreteGbk, "混凝土"},
        {"bytes after the NUL", std::string(kConcreteGbk) + std::string("\0junk\xFF", 6), "混凝土"},
        {"no GBK", std::string("a\xFF\x81", 3), "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"no NUL in the field", std::string(50, 'x'), std::string(50, 'x')},
    };
    for (const Case& c : cases) {
        ZldLayerRecord r = RecordWithName(c.name);
        r.reserved1[0] = 0x5A;
        r.reserved2[1] = 0xA5;
        std::memcpy(r.edgeName[1], "\xC4\xDA\0\x01\x02", 5);
        std::memcpy(r.edgeValueText[3], "12.5\0\x7F", 6);
        const Layer layer = LayerFromZldRecord(r);
        EXPECT_EQ(layer.materialName, c.text) << c.what;
        EXPECT_EQ(layer.edgeName[1], "内") << c.what;
        EXPECT_EQ(layer.edgeValueText[3], "12.5") << c.what;
        EXPECT_TRUE(SameBytes(ZldRecordFromLayer(layer), r)) << c.what;
    }
}

// A changed text is written as today's editors wrote it: GBK, cut to the field less one byte
// without splitting a character, the rest of the field zeroed (a carried tail goes with it).
TEST(ZldLayerConversion, ChangedTextIsEncodedAndCut) {
    Layer layer = LayerFromZldRecord(RecordWithName(std::string(kConcreteGbk) + std::string("\0junk", 5)));
    struct Case {
        std::string text;
        std::string stored; // the field's bytes up to its end of text
    };
    std::string long25;
    std::string long25Gbk;
    for (int i = 0; i < 25; ++i) {
        long25 += "砖";
        long25Gbk += "\xD7\xA9";
    }
    const std::vector<Case> cases = {
        {"水泥砂浆", "\xCB\xAE\xC4\xE0\xC9\xB0\xBD\xAC"},
        {"", ""},
        {long25, long25Gbk.substr(0, 48)},
        {std::string("a").append(long25), std::string("a").append(long25Gbk, 0, 48)},
        {"€", "\x80"},
    };
    for (const Case& c : cases) {
        layer.materialName = c.text;
        const ZldLayerRecord r = ZldRecordFromLayer(layer);
        char expected[50] = {};
        std::memcpy(expected, c.stored.data(), c.stored.size());
        EXPECT_EQ(std::memcmp(r.materialName, expected, sizeof expected), 0) << c.text;
    }
}

// Every document the project holds: its shipped samples, the fuzzers' seeds and saved
// failures, the test fixtures. Each stored layer record comes back byte for byte, and a whole
// document opened and saved again is the same file.
TEST(ZldLayerConversion, EveryStoredRecordRoundTrips) {
    const std::filesystem::path source(ZELVIN_SOURCE_DIR);
    const std::filesystem::path tests(ZELVIN_TEST_DIR);
    std::vector<std::filesystem::path> files;
    for (const auto& folder : {source / "data" / "samples", tests / "fuzz" / "corpus" / "zld",
                               tests / "fuzz" / "regressions" / "zld", tests / "document" / "fixtures"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.' &&
                (folder.filename() != "fixtures" || entry.path().extension() == ".zld"))
                files.push_back(entry.path());
    ASSERT_GE(files.size(), 4u);
    int records = 0;
    int documents = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 2)
            continue;
        const int count = static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8;
        for (int i = 0; i < count; ++i) {
            const std::size_t at = 2 + kZldLayerBytes * static_cast<std::size_t>(i) + 3;
            if (at + sizeof(ZldLayerRecord) > bytes.size())
                break;
            ZldLayerRecord r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            EXPECT_TRUE(SameBytes(ZldRecordFromLayer(LayerFromZldRecord(r)), r)) << path << " layer " << i;
            ++records;
        }
        auto field = std::make_unique<TempField>();
        if (ReadZld(bytes, path.string(), *field).ok) {
            // A slot the file marks deleted is not read, so such a file is not written back whole.
            bool anyDeleted = false;
            for (int i = 0; i < count; ++i)
                anyDeleted = anyDeleted ||
                             IsDeletedLayer({static_cast<std::uint8_t>(bytes[2 + kZldLayerBytes * i]), 0, 0});
            if (!anyDeleted) {
                EXPECT_EQ(SerializeZld(*field), bytes) << path;
                ++documents;
            }
        }
    }
    EXPECT_GT(records, 0);
    EXPECT_GE(documents, 4);
}

} // namespace
} // namespace zelvin
