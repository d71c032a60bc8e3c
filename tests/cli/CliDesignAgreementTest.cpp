// One section and one set of conditions behind every output: for sections with and without a
// correction factor, K, D, θi,max and the verdict agree to the printed digits across kd, run,
// check, sweep, report --json, the indoor chart's footer, winter and condensation.
#include "CliTestSupport.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace zelvin::clitest {
namespace {

struct AgreementCase {
    const char* label;
    std::vector<std::string> layers; // NAME,THICKNESS_MM from the library, room side first
    const char* city;
    const char* orientation;
    // μ typed for layers the shipped table has none for (layer number, value), so that the
    // condensation check runs.
    std::vector<std::pair<int, const char*>> mu;
    bool factor; // a layer carries a correction factor that is in use
};

const AgreementCase kCases[] = {
    {"XpsWall", {"钢筋混凝土,200", "挤塑聚苯板XPS,100"}, "上海", "west", {{2, "0.081"}}, true},
    {"BrickWall", {"石灰砂浆,20", "重砂浆粘土砖砌体,240", "水泥砂浆,20"}, "上海", "west", {}, false},
    {"EpsRoof",
     {"水泥砂浆,20", "钢筋混凝土,120", "模塑聚苯板EPS,60", "水泥砂浆,20"},
     "广州",
     "roof",
     {{3, "0.162"}},
     true},
    {"RockWoolWall", {"重砂浆粘土砖砌体,240", "岩棉带,80"}, "北京", "south", {{2, "4.88"}}, true},
};

// A figure as printed with `decimals` digits.
std::string Printed(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

double Sum(const nlohmann::json& layers, const char* key) {
    double sum = 0;
    for (const auto& l : layers)
        sum += l[key].get<double>();
    return sum;
}

// The texts of an SVG file joined, and the number written after `label` in them ("" when none).
std::string SvgText(const std::string& svg) {
    std::string text;
    for (std::size_t end = svg.find("</text>"); end != std::string::npos;
         end = svg.find("</text>", end + 1)) {
        const std::size_t start = svg.rfind('>', end);
        if (start != std::string::npos && start < end)
            text += svg.substr(start + 1, end - start - 1);
    }
    return text;
}

std::string NumberAfter(const std::string& text, const std::string& label) {
    std::size_t at = text.find(label);
    if (at == std::string::npos)
        return {};
    at += label.size();
    while (at < text.size() && text[at] == ' ')
        ++at;
    std::size_t end = at;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
        ++end;
    return text.substr(at, end - at);
}

class DesignAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(DesignAgreement, EveryOutputGivesTheSameFigures) {
    const AgreementCase& c = GetParam();
    Scratch dir;
    const std::string file = dir.file("wall.zld");
    std::vector<std::string> args = {"new", file};
    for (const std::string& l : c.layers) {
        args.push_back("--layer");
        args.push_back(l);
    }
    ASSERT_EQ(Cli(args).exitCode, 0);
    for (const auto& [layer, mu] : c.mu)
        ASSERT_EQ(Cli({"edit", file, "--layer-number", std::to_string(layer), "--mu", mu}).exitCode, 0);
    const std::vector<std::string> conditions = {"--city", c.city, "--orientation", c.orientation};
    auto with = [&](std::vector<std::string> a) {
        a.insert(a.end(), conditions.begin(), conditions.end());
        return a;
    };

    const nlohmann::json kd = ParseJson(Cli({"kd", file, "--json"}));
    bool anyFactor = false;
    for (const auto& l : kd["layers"])
        anyFactor = anyFactor || l.value("useCorrection", false);
    ASSERT_EQ(anyFactor, c.factor);
    const std::string K = Printed(kd["K"].get<double>(), 3);
    const std::string D = Printed(kd["D"].get<double>(), 3);
    const std::string R = Printed(Sum(kd["layers"], "R"), 3);

    const nlohmann::json run = ParseJson(Cli(with({"run", file, "--json"})));
    EXPECT_EQ(Printed(run["K"].get<double>(), 3), K);
    EXPECT_EQ(Printed(run["D"].get<double>(), 3), D);
    const std::string theta = Printed(run["verdict"]["theta"].get<double>(), 2);
    const bool passed = run["verdict"]["passed"].get<bool>();
    EXPECT_NE(run["verdict"]["text"].get<std::string>().find("θi.max = " + theta), std::string::npos);

    const nlohmann::json check = ParseJson(Cli(with({"check", file, "--json"})));
    EXPECT_EQ(Printed(check["steadyK"].get<double>(), 3), K);

    const std::string csv = dir.file("sweep.csv");
    ASSERT_EQ(
        Cli({"sweep", file, "--cities", c.city, "--orientations", c.orientation, "--csv", csv}).exitCode, 0);
    std::istringstream rows(ReadFile(csv));
    std::string header, row;
    std::getline(rows, header);
    std::getline(rows, row);
    std::vector<std::string> cells;
    std::istringstream cellsIn(row);
    for (std::string cell; std::getline(cellsIn, cell, ',');)
        cells.push_back(cell);
    ASSERT_GE(cells.size(), 8u) << row; // city, orientation, indoor, D, K, theta_max, limit, passed
    EXPECT_EQ(Printed(std::stod(cells[3]), 3), D);
    EXPECT_EQ(Printed(std::stod(cells[4]), 3), K);
    EXPECT_EQ(Printed(std::stod(cells[5]), 2), theta);
    EXPECT_EQ(cells[7], passed ? "1" : "0");

    const nlohmann::json report =
        ParseJson(Cli(with({"report", file, "--pdf", dir.file("sheet.pdf"), "--json"})));
    const nlohmann::json& values = report["values"];
    EXPECT_EQ(Printed(values["K"].get<double>(), 3), K);
    EXPECT_EQ(Printed(values["D"].get<double>(), 3), D);
    EXPECT_EQ(Printed(values["R"].get<double>(), 3), R);
    EXPECT_EQ(Printed(values["thetaMax"].get<double>(), 2), theta);
    EXPECT_EQ(report["passed"].get<bool>(), passed);

    ASSERT_EQ(Cli(with({"chart", file, "indoor", "--svg", dir.file("indoor.svg")})).exitCode, 0);
    const std::string footer = SvgText(ReadFile(dir.file("indoor.svg")));
    EXPECT_EQ(NumberAfter(footer, "D ="), D);
    EXPECT_EQ(NumberAfter(footer, "K ="), K);

    // The winter checks have surface resistances of their own: R and D are the section's.
    const nlohmann::json winter = ParseJson(Cli({"winter", file, "--city", "哈尔滨", "--json"}));
    EXPECT_EQ(Printed(winter["R"].get<double>(), 3), R);
    EXPECT_EQ(Printed(winter["D"].get<double>(), 3), D);
    const nlohmann::json condensation = ParseJson(Cli({"condensation", file, "--city", "哈尔滨", "--json"}));
    EXPECT_EQ(Printed(condensation["R0"].get<double>(), 3), Printed(winter["R0"].get<double>(), 3));
}

INSTANTIATE_TEST_SUITE_P(Sections, DesignAgreement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace zelvin::clitest
