// The keys of every result object zelvin-cli prints, in the order docs/cli.md lists them: a
// writer that drops, renames or reorders a key fails here. Arrays show their first element.
#include "tests/cli/CliTestSupport.h"

namespace zelvin::clitest {
namespace {

using Ordered = nlohmann::ordered_json;

std::string Keys(const Ordered& j) {
    std::string s;
    if (j.is_object()) {
        s.append("{");
        bool first = true;
        for (const auto& [key, value] : j.items()) {
            if (!first)
                s.append(",");
            first = false;
            s.append(key);
            if (value.is_object() || (value.is_array() && !value.empty() && value.front().is_structured()))
                s.append(":").append(Keys(value));
        }
        s.append("}");
    } else if (j.is_array()) {
        s.append("[").append(j.empty() ? std::string() : Keys(j.front())).append("]");
    }
    return s;
}

std::string KeysOf(const Result& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const Ordered j = Ordered::parse(r.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << r.out;
    return Keys(j);
}

Result MustRun(const std::vector<std::string>& args) {
    Result r = Cli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

const std::string kCheckRow = "{check,orientation,passed,value,limit,margin,text}";
const std::string kChecks = "checks:[" + kCheckRow + "]";

TEST(CliJsonKeys, EachResultObjectKeepsItsKeysInOrder) {
    Scratch s;
    const std::string wall = s.file("wall.zld"), project = s.file("p.zelvin-project");
    MustRun({"new", wall, "--layer", "石灰砂浆,20", "--layer", "钢筋混凝土,200", "--layer",
             "矿棉岩棉玻璃棉板150,50", "--layer", "水泥砂浆,5"});
    MustRun({"run", wall, "--city", "北京", "--orientation", "south", "--save", wall});
    MustRun({"project", "new", project, "--name", "楼", "--city", "北京", "--building", "residential"});
    MustRun({"project", "add", project, wall, "--name", "外墙", "--kind", "wall", "--orientations", "south",
             "--limit", "0.5", "--limit-note", "自定"});
    MustRun({"project", "bridge-add", project, "外墙", "--name", "楼板", "--template", "slab", "--per-area",
             "0.4"});
    const std::string gone = s.file("gone.zld");
    std::filesystem::copy_file(wall, gone);
    MustRun({"project", "add", project, gone, "--name", "坏墙", "--kind", "wall"});
    std::filesystem::remove(gone);

    const struct {
        std::vector<std::string> args;
        std::string keys;
    } cases[] = {
        {{"show", wall, "--json"},
         "{file,layers:[{name,thicknessMm,divisions,conductivity,density,specificHeat,storageCoefficient,R,"
         "RS}],"
         "R0,K,D,columnCount,boundary:{city,cityIndex,orientation,indoor,innerCoefficient,outerCoefficient,"
         "absorptance,outdoorMean,outdoorAmplitude,indoorMean,indoorAmplitude},results:{inertiaD,"
         "coefficientK,"
         "seriesStats:{innerSurface:{max,min,midRange,mean},outerSurface:{max,min,midRange,mean},indoorAir:{"
         "max,"
         "min,midRange,mean},outdoorAir:{max,min,midRange,mean},solAir:{max,min,midRange,mean},innerFlow:{"
         "max,min,"
         "midRange,mean},outerFlow:{max,min,midRange,mean}},extremeTimes:{innerSurfaceMax,outerSurfaceMax,"
         "solAirMax,innerSurfaceMin,outerSurfaceMin,solAirMin,indoorAirMax,outdoorAirMax,indoorAirMin,"
         "outdoorAirMin,innerFlowMax,outerFlowMax,innerFlowMin,outerFlowMin},dailyHeat:{inner,outer}}}"},
        {{"sweep", wall, "--cities", "北京", "--orientations", "south", "--csv", s.file("s.csv"), "--json"},
         "{file,jobs,cases:[{city,cityIndex,orientation,indoor,D,K,thetaMax,limit,passed,lagMinutes,"
         "attenuation}]}"},
        {{"size", wall, "--layer-number", "3", "--city", "北京", "--kind", "wall", "--building",
          "residential", "--indoor", "natural", "--storeys", "6", "--zone", "2B", "--max", "100", "--json"},
         "{layerNumber,thickness,steps:[{thickness,passed,K,D," + kChecks + "}],flips:[{from,to,passed}]}"},
        {{"project", "show", project, "--json"},
         "{file,project:{name,site,organisation,designer,checker,reviewer,date},city,zone,building,storeys,"
         "shapeFactor,constructions:[{name,kind,orientations,indoor,section,K,D,error,limit:{value,note},"
         "area,"
         "bridges:[{name,file,template,parameters:{},length,lengthPerArea}]}]}"},
        {{"project", "check", project, "--json"},
         "{zone,zoneNote,passed,constructions:[{name,kind,K,D,Km,bridges:[{name,source,psi,lengthPerArea,"
         "minimumSurfaceTemperature,fRsi,converged,error}],passed," +
             kChecks + "}]}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeysOf(Cli(c.args)), c.keys) << c.args[0] << " " << c.args[1];

    // The construction whose section does not open: its error, and no bridges or checks to list.
    const Ordered check = Ordered::parse(Cli({"project", "check", project, "--json"}).out, nullptr, false);
    EXPECT_EQ(Keys(check["constructions"][1]), "{name,kind,K,D,Km,bridges,passed,error,checks}");
    const Ordered shown = Ordered::parse(Cli({"project", "show", project, "--json"}).out, nullptr, false);
    EXPECT_EQ(Keys(shown["constructions"][1]),
              "{name,kind,orientations,indoor,section,K,D,error,area,bridges}");
    EXPECT_TRUE(shown["constructions"][1]["error"].is_string());
}

} // namespace
} // namespace zelvin::clitest
