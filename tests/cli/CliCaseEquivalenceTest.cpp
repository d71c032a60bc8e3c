// The command line gives what the dialog gives, and a sweep row what a single run gives.
#include "CliTestSupport.h"

#include "document/CZelvinDoc.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/DialogCommands.h"
#include "document/io/ClimateDatabaseReader.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <memory>

namespace zelvin::clitest {
namespace {

using nlohmann::json;

const std::string kBrick = kSamples + "brick-wall.zld";

struct Choice {
    int city;
    FormControl BoundaryForm::Controls::*orientationRadio;
    const char* orientationWord;
};

class CliMatchesTheBoundaryForm : public ::testing::TestWithParam<Choice> {};

// The same choices made in the boundary form by hand (city, orientation, natural ventilation,
// confirm) and on the command line store the same boundary conditions.
TEST_P(CliMatchesTheBoundaryForm, RunCityIndoorNaturalStoresTheFormsConditions) {
    const Choice& choice = GetParam();
    ScopedMessageRecorder quiet;
    ProcessState state;
    state.SetDataDirectory(ZELVIN_BIN_DIR "/");
    CZelvinDoc byForm(state);
    ASSERT_TRUE(byForm.OnOpenDocument(kBrick));
    auto climate = std::make_unique<ClimateDatabase>();
    ASSERT_TRUE(LoadClimateDatabase(state.climateDatabasePath(), *climate).ok());
    {
        BoundaryForm form(*climate);
        form.LoadFrom(byForm.field());
        form.OnInitDialog();
        form.OnItemchangedCityList(choice.city);
        form.ClickRadio(form.controls.*choice.orientationRadio);
        form.ClickRadio(form.controls.naturalVentilation);
        ASSERT_TRUE(form.OnConfirm());
        form.StoreInto(byForm);
    }

    Scratch scratch;
    const std::string saved = scratch.file("cli.zld");
    const Result r = Cli({"run", kBrick, "--city", std::to_string(choice.city), "--orientation",
                          choice.orientationWord, "--indoor", "natural", "--save", saved});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ProcessState otherState;
    CZelvinDoc byCli(otherState);
    ASSERT_TRUE(byCli.OnOpenDocument(saved));

    const TempField& a = byForm.field();
    const TempField& b = byCli.field();
    EXPECT_EQ(b.cityIndex, a.cityIndex);
    EXPECT_EQ(b.SunDirection, a.SunDirection);
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(b.indoorAirHourly[h], a.indoorAirHourly[h]) << h;
        EXPECT_EQ(b.outdoorAirHourly[h], a.outdoorAirHourly[h]) << h;
        EXPECT_EQ(b.solarHourly[h], a.solarHourly[h]) << h;
    }
    EXPECT_EQ(b.outdoorMean, a.outdoorMean);
    EXPECT_EQ(b.outdoorAmplitude, a.outdoorAmplitude);
    EXPECT_EQ(b.indoorMean, a.indoorMean);
    EXPECT_EQ(b.indoorAmplitude, a.indoorAmplitude);
    EXPECT_EQ(b.innerCoefficient, a.innerCoefficient);
    EXPECT_EQ(b.outerCoefficient, a.outerCoefficient);
    EXPECT_EQ(b.absorptance, a.absorptance);
    // The verdict of the run used the confirmed city and indoor condition.
    EXPECT_FALSE(byForm.airConditionedRoom);
    EXPECT_NE(r.out.find(byForm.cityName), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("自然通风"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Choices, CliMatchesTheBoundaryForm,
                         ::testing::Values(Choice{0, &BoundaryForm::Controls::south, "south"},
                                           Choice{5, &BoundaryForm::Controls::horizontal, "roof"},
                                           Choice{12, &BoundaryForm::Controls::west, "west"}));

TEST(CliRun, TypedCoefficientsGoThroughTheForm) {
    const json j =
        ParseJson(Cli({"run", kBrick, "--hi", "7.5", "--he", "21.25", "--absorptance", "0.55", "--json"}));
    EXPECT_EQ(j["boundary"]["innerCoefficient"], 7.5);
    EXPECT_EQ(j["boundary"]["outerCoefficient"], 21.25);
    EXPECT_EQ(j["boundary"]["absorptance"], 0.55);
}

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// Every row of a parallel sweep equals a single run of the same case.
TEST(CliSweep, RowsEqualSingleRuns) {
    Scratch scratch;
    const std::string csv = scratch.file("sweep.csv");
    const Result sweep = Cli({"sweep", kBrick, "--cities", "北京,3,广州", "--orientations", "south,roof",
                              "--indoor", "both", "--jobs", "4", "--csv", csv});
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err;
    const std::string text = ReadFile(csv);
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find('\n', pos);
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    ASSERT_EQ(lines.size(), 1u + 3 * 2 * 2);
    EXPECT_EQ(lines[0], "city,orientation,indoor,D,K,theta_max,limit,passed,lag_minutes,attenuation");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> row = SplitCsv(lines[i]);
        ASSERT_EQ(row.size(), 10u) << lines[i];
        const json single = ParseJson(
            Cli({"run", kBrick, "--city", row[0], "--orientation", row[1], "--indoor", row[2], "--json"}));
        EXPECT_EQ(single["boundary"]["city"], row[0]);
        EXPECT_EQ(std::stof(row[3]), single["D"].get<float>()) << lines[i];
        EXPECT_EQ(std::stof(row[4]), single["K"].get<float>()) << lines[i];
        EXPECT_EQ(std::stof(row[5]), single["verdict"]["theta"].get<float>()) << lines[i];
        EXPECT_EQ(std::stof(row[6]), single["verdict"]["limit"].get<float>()) << lines[i];
        EXPECT_EQ(row[7] == "1", single["verdict"]["passed"].get<bool>()) << lines[i];
        const json& wave =
            row[2] == "ac" ? single["attenuation"]["envelope"] : single["attenuation"]["twoWay"];
        ASSERT_TRUE(wave.is_object()) << lines[i];
        EXPECT_EQ(std::stoi(row[8]), wave["lagMinutes"].get<int>()) << lines[i];
        EXPECT_EQ(std::stof(row[9]), wave["factor"].get<float>()) << lines[i];
    }
    // One job gives the same table.
    const std::string serial = scratch.file("serial.csv");
    ASSERT_EQ(Cli({"sweep", kBrick, "--cities", "北京,3,广州", "--orientations", "south,roof", "--indoor",
                   "both", "--jobs", "1", "--csv", serial})
                  .exitCode,
              0);
    EXPECT_EQ(ReadFile(serial), text);
}

TEST(CliSweep, DefaultsToEveryCityAndOrientationWithTheDocumentsIndoorCondition) {
    Scratch scratch;
    const std::string csv = scratch.file("all.csv");
    const Result r = Cli({"sweep", kBrick, "--csv", csv, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = ParseJson(r);
    const json cities = ParseJson(Cli({"cities", "--json"}))["cities"];
    ASSERT_EQ(j["cases"].size(), cities.size() * 5);
    EXPECT_EQ(j["cases"][0].size(), 11u);
    for (const json& c : j["cases"])
        EXPECT_EQ(c["indoor"], "ac"); // the sample's stored indoor air is 26 and constant
    EXPECT_TRUE(r.err.empty()) << "no progress bar when stderr is not a terminal: " << r.err;
    const std::string text = ReadFile(csv);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), 1 + cities.size() * 5);
}

} // namespace
} // namespace zelvin::clitest
