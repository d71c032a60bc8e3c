// What a sweep reads: the document and the climate database once, cities by position, a
// damaged climate database reported, the number of threads held to the number of cores.
#include "CliTestSupport.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>

namespace zelvin::clitest {
namespace {

using nlohmann::json;

const std::string kBrick = kSamples + "brick-wall.zld";
const std::string kLight = kSamples + "light-wall.zld";

// One city record of Solar.bin: the name and its 0, 24 air temperatures around `mean`, then
// five rows of 24 radiation values.
std::string CityRecord(const std::string& name, float mean, float radiation) {
    std::string bytes = name;
    bytes.push_back('\0');
    auto put = [&bytes](float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Low byte first, so the record is little-endian whatever the host's own order.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
    };
    for (int h = 0; h < 24; ++h)
        put(mean + (h >= 8 && h <= 18 ? 4.0f : -4.0f));
    for (int s = 0; s < 5; ++s)
        for (int h = 0; h < 24; ++h)
            put(h >= 7 && h <= 18 ? radiation : 0.0f);
    return bytes;
}

std::string EndRecord() {
    // The explicit length 4 takes in the literal's closing 0, which a plain conversion would drop.
    return std::string("END", 4);
}

// Skips the header and strips the newlines. A final newline adds no empty row, because pos + 1
// then equals the size; a last line without one is still taken.
std::vector<std::string> CsvRows(const std::string& text) {
    std::vector<std::string> rows;
    for (std::size_t pos = text.find('\n'); pos != std::string::npos && pos + 1 < text.size();) {
        const std::size_t end = text.find('\n', pos + 1);
        rows.push_back(text.substr(pos + 1, end - pos - 1));
        pos = end;
    }
    return rows;
}

// Counts columns from 0 and knows no quoting. The column must exist: past the last comma find
// gives npos, and npos + 1 wraps to 0, back to the first field.
std::string Field(const std::string& row, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = row.find(',', start) + 1;
    return row.substr(start, row.find(',', start) - start);
}

TEST(CliSweepInput, CasesNameTheirCityByPositionEvenWhenANameIsANumber) {
    Scratch data;
    // "Hot" sits at position 0 and the city named "0" at position 1, so a position looked up as a
    // name would give the first row the wrong city.
    WriteFile(data.file("Solar.bin"),
              CityRecord("Hot", 32.0f, 600.0f) + CityRecord("0", 18.0f, 100.0f) + EndRecord());
    const std::string csv = data.file("s.csv");
    const Result r = Cli({"sweep", kBrick, "--data-dir", data.path(), "--orientations", "south", "--indoor",
                          "ac", "--csv", csv});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> rows = CsvRows(ReadFile(csv));
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& [row, city] : {std::pair{rows[0], "Hot"}, std::pair{rows[1], "0"}}) {
        EXPECT_EQ(Field(row, 0), city);
        // `run --city 0` means the city named "0": the name wins over the position.
        const json single = ParseJson(Cli({"run", kBrick, "--data-dir", data.path(), "--city", city,
                                           "--orientation", "south", "--indoor", "ac", "--json"}));
        EXPECT_EQ(single["boundary"]["city"], city);
        // Compared without a tolerance, so the CSV text has to carry enough digits to give back
        // the same float.
        EXPECT_EQ(std::stof(Field(row, 5)), single["verdict"]["theta"].get<float>()) << row;
    }
    EXPECT_NE(Field(rows[0], 5), Field(rows[1], 5));
}

TEST(CliSweepInput, ADamagedClimateDatabaseIsReportedAsTheCitiesCommandReportsIt) {
    const std::string two = CityRecord("Hot", 32.0f, 600.0f) + CityRecord("Mild", 24.0f, 300.0f);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t rows; // 0: refused, nothing written
    };
    // "Hot" is 580 bytes long, so the cut at 100 leaves its name and 24 temperatures (4 + 96) and
    // no radiation. Taking 10 bytes off the end harms only "Mild", so one row remains.
    const Case cases[] = {
        {"empty", "", 0},
        {"cut in the first city", two.substr(0, 100), 0},
        {"cut in the second city", two.substr(0, two.size() - 10), 1},
        {"no end record", two, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch data;
        WriteFile(data.file("Solar.bin"), c.bytes);
        const Result cities = Cli({"cities", "--data-dir", data.path()});
        // An empty string is found in any text, so without this the search for the message below
        // would prove nothing.
        ASSERT_FALSE(cities.err.empty());
        const std::string csv = data.file("s.csv");
        const Result r =
            Cli({"sweep", kBrick, "--data-dir", data.path(), "--orientations", "south", "--csv", csv});
        EXPECT_NE(r.err.find(cities.err), std::string::npos) << r.err;
        if (c.rows == 0) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_FALSE(std::filesystem::exists(csv));
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(CsvRows(ReadFile(csv)).size(), c.rows);
        }
    }
}

// The document is swapped between two constructions all through the sweep: every row still
// belongs to the one construction the sweep read at its start.
TEST(CliSweepInput, ADocumentReplacedDuringTheSweepGivesRowsOfOneConstruction) {
    Scratch scratch;
    const std::string wall = scratch.file("wall.zld");
    const std::string brick = ReadFile(kBrick), light = ReadFile(kLight);
    WriteFile(wall, brick);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const std::string next = scratch.file("next.zld");
        for (int i = 0; !stop; ++i) {
            WriteFile(next, i % 2 ? brick : light);
            // On POSIX a rename within one folder replaces the target in one step, so the sweep
            // opens one whole document or the other.
            std::filesystem::rename(next, wall);
        }
    });
    const std::string csv = scratch.file("s.csv");
    const Result r = Cli({"sweep", wall, "--indoor", "both", "--jobs", "4", "--csv", csv});
    // Stop and join come before the ASSERT, which leaves the test on failure: destroying a thread
    // that is still joinable calls std::terminate.
    stop = true;
    swapper.join();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::set<std::string> inertia;
    for (const std::string& row : CsvRows(ReadFile(csv)))
        inertia.insert(Field(row, 3));
    // Rows from two constructions that differ in column 3 would leave two values here; a table
    // without rows leaves none and fails too.
    EXPECT_EQ(inertia.size(), 1u);
}

TEST(CliSweepInput, JobsAreHeldToTheNumberOfCores) {
    Scratch scratch;
    const json j =
        ParseJson(Cli({"sweep", kBrick, "--jobs", "1024", "--csv", scratch.file("s.csv"), "--json"}));
    EXPECT_GE(j["jobs"].get<int>(), 1);
    // hardware_concurrency may return 0 when the count is unknown; max then keeps the upper bound
    // at 1.
    EXPECT_LE(j["jobs"].get<unsigned>(), std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace
} // namespace zelvin::clitest
