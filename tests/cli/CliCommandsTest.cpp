// Each command's main path and the shape of its --json output, on the shipped data and the
// sample documents.
#include "CliTestSupport.h"

#include <set>

namespace zelvin::clitest {
namespace {

using nlohmann::json;

const std::string kBrick = kSamples + "brick-wall.zld";

std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.insert(it.key());
    return keys;
}

void ExpectLayersShape(const json& layers) {
    ASSERT_TRUE(layers.is_array());
    ASSERT_FALSE(layers.empty());
    for (const json& l : layers)
        EXPECT_EQ(Keys(l),
                  (std::set<std::string>{"name", "thicknessMm", "divisions", "conductivity", "density",
                                         "specificHeat", "storageCoefficient", "R", "RS"}));
}

void ExpectDayShape(const json& j) {
    const std::set<std::string> series{"innerSurface", "outerSurface", "indoorAir", "outdoorAir",
                                       "solAir",       "innerFlow",    "outerFlow"};
    ASSERT_EQ(Keys(j["seriesStats"]), series);
    for (const std::string& s : series)
        EXPECT_EQ(Keys(j["seriesStats"][s]), (std::set<std::string>{"max", "min", "midRange", "mean"}));
    EXPECT_EQ(Keys(j["extremeTimes"]),
              (std::set<std::string>{"innerSurfaceMax", "outerSurfaceMax", "solAirMax", "innerSurfaceMin",
                                     "outerSurfaceMin", "solAirMin", "indoorAirMax", "outdoorAirMax",
                                     "indoorAirMin", "outdoorAirMin", "innerFlowMax", "outerFlowMax",
                                     "innerFlowMin", "outerFlowMin"}));
    EXPECT_EQ(Keys(j["dailyHeat"]), (std::set<std::string>{"inner", "outer"}));
    EXPECT_EQ(Keys(j["attenuation"]), (std::set<std::string>{"envelope", "innerSurface", "twoWay"}));
    EXPECT_TRUE(j["periodicResidual"].is_number());
}

TEST(CliNewAndKd, OneLayerExampleGivesTheListingFigures) {
    // c = 1.0631 makes the derived S 10.63, the storage coefficient of the example.
    Scratch scratch;
    const std::string file = scratch.file("one.zld");
    const Result made = Cli({"new", file, "--layer", "粘土砖墙,240,48,0.81,1800,1.0631"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_FALSE(ReadFile(scratch.file("one.txt")).empty()) << "the save writes the report beside the file";

    const Result kd = Cli({"kd", file});
    ASSERT_EQ(kd.exitCode, 0) << kd.err;
    EXPECT_EQ(kd.out, " 第 1 层 R= 0.296  S=10.630  RS= 3.150 \n"
                      " 热惰性 D = 3.150 \n"
                      " 内表面空气 R= 0.115  \n"
                      " 第 1 层 R= 0.296 \n"
                      " 外表面空气 R= 0.053  \n"
                      " 传热阻  R0 = 0.464 \n"
                      " 传热系数 K = 2.156 \n");

    const json j = ParseJson(Cli({"kd", file, "--json"}));
    EXPECT_EQ(j["lines"].size(), 7u);
    ExpectLayersShape(j["layers"]);
    EXPECT_EQ(j["layers"][0]["name"], "粘土砖墙");
    EXPECT_EQ(j["layers"][0]["divisions"], 48);
    EXPECT_NEAR(j["R0"].get<double>(), 0.464, 5e-4);
    EXPECT_NEAR(j["K"].get<double>(), 2.156, 5e-4);
    EXPECT_NEAR(j["D"].get<double>(), 3.150, 5e-4);
    EXPECT_EQ(j["columnCount"], 48);
}

TEST(CliNew, LaysLayersFromTheRoomOutwardAgainstEachOther) {
    Scratch scratch;
    const std::string file = scratch.file("three.zld");
    ASSERT_EQ(Cli({"new", file, "--layer", "内, 抹灰,20,4,0.87,1700,1.05", "--layer",
                   "砖,240,48,0.81,1800,1.05", "--layer", "外抹灰,12.5,3,0.93,1800,1.05"})
                  .exitCode,
              0);
    const json j = ParseJson(Cli({"show", file, "--json"}));
    ASSERT_EQ(j["layers"].size(), 3u);
    EXPECT_EQ(j["layers"][0]["name"], "内, 抹灰") << "a name may hold commas";
    EXPECT_EQ(j["layers"][2]["thicknessMm"], 12.5);
    EXPECT_NEAR(j["layers"][1]["storageCoefficient"].get<double>(), 0.27 * std::sqrt(0.81 * 1800 * 1.05),
                1e-4);
    // The three layers touch: the K and D listing's checks pass.
    EXPECT_EQ(Cli({"kd", file}).exitCode, 0);
    EXPECT_TRUE(j["results"].is_null());
    EXPECT_EQ(j["boundary"]["indoor"], "ac");
    EXPECT_EQ(j["boundary"]["cityIndex"], -1);
}

TEST(CliShow, PrintsLayersBoundaryAndStoredResults) {
    Scratch scratch;
    const std::string saved = scratch.file("computed.zld");
    ASSERT_EQ(Cli({"run", kBrick, "--city", "0", "--orientation", "south", "--save", saved}).exitCode, 0);

    const Result text = Cli({"show", saved});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("重砂浆粘土砖砌体"), std::string::npos);
    EXPECT_NE(text.out.find("orientation south"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Stored results"), std::string::npos) << text.out;

    const json j = ParseJson(Cli({"show", saved, "--json"}));
    EXPECT_EQ(Keys(j), (std::set<std::string>{"file", "layers", "R0", "K", "D", "columnCount", "boundary",
                                              "results"}));
    ExpectLayersShape(j["layers"]);
    EXPECT_EQ(Keys(j["boundary"]),
              (std::set<std::string>{"city", "cityIndex", "orientation", "indoor", "innerCoefficient",
                                     "outerCoefficient", "absorptance", "outdoorMean", "outdoorAmplitude",
                                     "indoorMean", "indoorAmplitude"}));
    EXPECT_EQ(j["boundary"]["city"], "北京");
    EXPECT_EQ(j["boundary"]["orientation"], "south");
    ASSERT_TRUE(j["results"].is_object());
    EXPECT_EQ(Keys(j["results"]), (std::set<std::string>{"inertiaD", "coefficientK", "seriesStats",
                                                         "extremeTimes", "dailyHeat"}));

    const json unsaved = ParseJson(Cli({"show", kBrick, "--json"}));
    EXPECT_TRUE(unsaved["results"].is_null());
}

TEST(CliCities, ListsTheClimateDatabase) {
    const Result text = Cli({"cities"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out.rfind("   0  北京  ", 0), 0u) << text.out.substr(0, 80);
    const json j = ParseJson(Cli({"cities", "--json"}));
    ASSERT_TRUE(j["cities"].is_array());
    ASSERT_GT(j["cities"].size(), 10u);
    EXPECT_EQ(Keys(j["cities"][0]), (std::set<std::string>{"position", "name", "dailyMean", "halfRange"}));
    EXPECT_EQ(j["cities"][1]["position"], 1);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.out.begin(), text.out.end(), '\n'));
    EXPECT_EQ(lines, j["cities"].size());
}

TEST(CliRun, PrintsTheVerdictAndItsJson) {
    const Result text = Cli({"run", kBrick, "--city", "北京"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out.rfind("建筑热工设计规范6.1.1条规定：\n在空调房间", 0), 0u) << text.out;
    EXPECT_TRUE(text.err.empty()) << text.err;

    const json j = ParseJson(Cli({"run", kBrick, "--city", "北京", "--json"}));
    EXPECT_EQ(Keys(j), (std::set<std::string>{"file", "layers", "R0", "K", "D", "columnCount", "boundary",
                                              "verdict", "seriesStats", "extremeTimes", "dailyHeat",
                                              "attenuation", "periodicResidual"}));
    ExpectDayShape(j);
    EXPECT_EQ(Keys(j["verdict"]),
              (std::set<std::string>{"text", "kind", "heavy", "limit", "theta", "passed"}));
    EXPECT_EQ(j["verdict"]["text"].get<std::string>() + "\n", text.out);
    EXPECT_EQ(j["verdict"]["kind"], "wall");
    EXPECT_EQ(j["verdict"]["heavy"], true);
    EXPECT_EQ(j["verdict"]["limit"], 28.0);
    EXPECT_EQ(j["verdict"]["passed"], j["verdict"]["theta"].get<double>() <= 28.0);
    EXPECT_EQ(j["verdict"]["theta"], j["seriesStats"]["innerSurface"]["max"]);
    // Indoor air constant, sol-air varying: only the envelope figures exist.
    EXPECT_TRUE(j["attenuation"]["envelope"].is_object());
    EXPECT_EQ(Keys(j["attenuation"]["envelope"]), (std::set<std::string>{"lagMinutes", "factor"}));
    EXPECT_TRUE(j["attenuation"]["innerSurface"].is_null());
    EXPECT_TRUE(j["attenuation"]["twoWay"].is_null());
    EXPECT_LE(j["periodicResidual"].get<double>(), 0.01);

    const json natural = ParseJson(Cli({"run", kBrick, "--city", "北京", "--indoor", "natural", "--json"}));
    EXPECT_TRUE(natural["verdict"]["heavy"].is_null());
    EXPECT_EQ(natural["boundary"]["indoor"], "natural");
    EXPECT_EQ(Keys(natural["attenuation"]["twoWay"]),
              (std::set<std::string>{"lagMinutes", "factor", "innerSurfaceMax"}));
    EXPECT_EQ(natural["verdict"]["limit"], natural["seriesStats"]["outdoorAir"]["max"]);
}

TEST(CliRun, SaveWritesTheDocumentAndTheReportBesideIt) {
    Scratch scratch;
    const std::string saved = scratch.file("wall.zld");
    const std::string report = scratch.file("elsewhere.txt");
    const Result r = Cli({"run", kBrick, "--city", "1", "--save", saved, "--report", report});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(saved).size(), ReadFile(kBrick).size());
    const std::string beside = ReadFile(scratch.file("wall.txt"));
    EXPECT_FALSE(beside.empty());
    EXPECT_EQ(ReadFile(report), beside);
}

TEST(CliRun, WithoutChoicesConfirmsTheStoredConditions) {
    Scratch scratch;
    const std::string first = scratch.file("first.zld");
    ASSERT_EQ(Cli({"run", kBrick, "--city", "2", "--orientation", "west", "--indoor", "natural", "--he", "23",
                   "--save", first})
                  .exitCode,
              0);
    const json before = ParseJson(Cli({"show", first, "--json"}))["boundary"];
    const json again = ParseJson(Cli({"run", first, "--json"}));
    EXPECT_EQ(again["boundary"], before);
    EXPECT_EQ(again["boundary"]["outerCoefficient"], 23.0);
}

TEST(CliChart, WritesPicturesOfEveryOfferedKind) {
    Scratch scratch;
    struct Case {
        const char* kind;
        const char* indoor;
    };
    for (const Case& c : {Case{"construction", "ac"}, Case{"kd", "ac"}, Case{"indoor", "ac"},
                          Case{"outdoor", "ac"}, Case{"envelope", "ac"}, Case{"twoway", "natural"},
                          Case{"approx:3", "ac"}, Case{"harmonic:1", "ac"}}) {
        const std::string png = scratch.file(std::string(c.kind).substr(0, 5) + ".png");
        const Result r = Cli({"chart", kBrick, c.kind, "--city", "0", "--indoor", c.indoor, "--png", png});
        EXPECT_EQ(r.exitCode, 0) << c.kind << ": " << r.err;
        EXPECT_EQ(ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << c.kind;
    }
    const std::string svg = scratch.file("indoor.svg");
    ASSERT_EQ(Cli({"chart", kBrick, "indoor", "--svg", svg}).exitCode, 0);
    EXPECT_NE(ReadFile(svg).find("<svg"), std::string::npos);
    // The harmonic chart comes with the analysis' messages.
    const Result h = Cli({"chart", kBrick, "harmonic:1", "--png", scratch.file("h.png")});
    EXPECT_NE(h.out.find("衰减倍数"), std::string::npos) << h.out;
}

TEST(CliChart, RefusesAKindTheProgramWouldNotOffer) {
    Scratch scratch;
    const std::string png = scratch.file("no.png");
    const Result inner = Cli({"chart", kBrick, "inner", "--png", png});
    EXPECT_EQ(inner.exitCode, 1);
    EXPECT_NE(inner.err.find("室内表面衰减、延迟"), std::string::npos) << inner.err;
    EXPECT_NE(inner.err.find("indoor air is constant"), std::string::npos) << inner.err;
    const Result envelope =
        Cli({"chart", kBrick, "envelope", "--city", "0", "--indoor", "natural", "--png", png});
    EXPECT_EQ(envelope.exitCode, 1);
    EXPECT_NE(envelope.err.find("indoor air varies"), std::string::npos) << envelope.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(CliFourierAndHarmonic, PrintTheirMessages) {
    const Result f = Cli({"fourier", kBrick});
    ASSERT_EQ(f.exitCode, 0) << f.err;
    EXPECT_NE(f.out.find("Fourier"), std::string::npos);
    const json fj = ParseJson(Cli({"fourier", kBrick, "--json"}));
    EXPECT_EQ(fj["messages"].size(), 2u);
    EXPECT_EQ(fj["coefficients"]["A"].size(), 51u);
    EXPECT_NEAR(fj["coefficients"]["A"][0].get<double>(), 40.0, 0.01); // the default day's mean

    const Result h = Cli({"harmonic", kBrick, "1"});
    ASSERT_EQ(h.exitCode, 0) << h.err;
    EXPECT_NE(h.out.find(" 1 阶谐波：1 个极大值，1 个极小值"), std::string::npos) << h.out;
    EXPECT_NE(h.out.find(" 衰减倍数 = "), std::string::npos) << h.out;
    const json hj = ParseJson(Cli({"harmonic", kBrick, "1", "--json"}));
    EXPECT_EQ(hj["order"], 1);
    EXPECT_EQ(hj["countsAgree"], true);
    EXPECT_GT(hj["attenuation"].get<double>(), 1.0);
    EXPECT_GT(hj["lagMinutes"].get<int>(), 0);

    const Result mean = Cli({"harmonic", kBrick, "0"});
    EXPECT_EQ(mean.out, " 室外综合温度的平均值: A[0]= 40.000\n");
}

TEST(CliSeries, WritesTheComputedDay) {
    Scratch scratch;
    const std::string csv = scratch.file("day.csv");
    ASSERT_EQ(Cli({"series", kBrick, "--city", "0", "--csv", csv}).exitCode, 0);
    const std::string text = ReadFile(csv);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 290);
    EXPECT_EQ(
        text.rfind(
            "minute,inner_surface,outer_surface,indoor_air,outdoor_air,sol_air,inner_flow,outer_flow\n0,", 0),
        0u);
    EXPECT_NE(text.find("\n1440,"), std::string::npos);
    // The inner-surface maximum of the series is the run's.
    const json run = ParseJson(Cli({"run", kBrick, "--city", "0", "--json"}));
    double highest = -1e9;
    std::size_t pos = text.find('\n') + 1;
    while (pos < text.size()) {
        const std::size_t comma = text.find(',', pos);
        highest = std::max(highest, std::stod(text.substr(comma + 1)));
        pos = text.find('\n', pos) + 1;
    }
    EXPECT_FLOAT_EQ(static_cast<float>(highest), run["seriesStats"]["innerSurface"]["max"].get<float>());
}

TEST(CliCheck, SetsTheHarmonicMethodBesideTheComputedDay) {
    const Result text = Cli({"check", kBrick});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("谐波法"), std::string::npos);
    const std::set<std::string> keys{"decrementFactor",        "steadyK",
                                     "timeShiftHours",         "periodicTransmittance",
                                     "admittanceInner",        "admittanceOuter",
                                     "arealHeatCapacityInner", "arealHeatCapacityOuter",
                                     "harmonicAttenuation",    "harmonicLagMinutes",
                                     "computedAttenuation",    "computedLagMinutes",
                                     "periodicResidual",       "message"};
    for (const char* sample : {"brick-wall.zld", "insulated-roof.zld", "light-wall.zld"}) {
        const json j = ParseJson(Cli({"check", kSamples + sample, "--city", "3", "--json"}));
        EXPECT_EQ(Keys(j), keys) << sample;
        EXPECT_NEAR(j["computedAttenuation"].get<double>(), j["harmonicAttenuation"].get<double>(),
                    0.03 * j["harmonicAttenuation"].get<double>())
            << sample;
        EXPECT_NEAR(j["computedLagMinutes"].get<double>(), j["harmonicLagMinutes"].get<double>(), 10.0)
            << sample;
    }
}

TEST(CliHelp, ExplainsEveryCommand) {
    const Result all = Cli({"help"});
    EXPECT_EQ(all.exitCode, 0);
    for (const char* command : {"new", "edit", "show", "kd", "cities", "run", "chart", "fourier", "harmonic",
                                "series", "sweep", "check", "help"}) {
        EXPECT_NE(all.out.find(std::string("zelvin-cli ") + command), std::string::npos) << command;
        const Result one = Cli({"help", command});
        EXPECT_EQ(one.exitCode, 0) << command;
        EXPECT_EQ(one.out.rfind(std::string("usage: zelvin-cli ") + command, 0), 0u) << one.out;
    }
}

} // namespace
} // namespace zelvin::clitest
