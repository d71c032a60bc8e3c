#include "cli/CliOptions.h"

#include "document/forms/BoundaryFields.h"
#include "document/sheet/SheetChecks.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace zelvin {

namespace {

struct CommandSyntax {
    std::string name;
    int minPositional;
    int maxPositional;
    std::set<std::string> options; // without the leading "--"
    std::string synopsis;
    std::string explanation;
};

const std::set<std::string> kRunOptions{"city", "orientation", "indoor", "hi", "he", "absorptance"};

std::set<std::string> With(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const std::vector<CommandSyntax>& Syntaxes() {
    static const std::vector<CommandSyntax> syntaxes = {
        {"new",
         1,
         1,
         {"layer", "json", "data-dir"},
         "new OUT.zld --layer NAME,THICKNESS_MM[,DIVISIONS,LAMBDA,RHO,C] [--layer ...]",
         "Makes a new document with the given layers and saves it (with its report) as OUT.zld.\n"
         "Layers are laid from the room outward, the first at x = 100 mm, each against the last.\n"
         "THICKNESS_MM is in millimetres, LAMBDA in W/(m K), RHO in kg/m3, C in kJ/(kg K); the\n"
         "storage coefficient S is derived from them. NAME is UTF-8 and stored in GBK. With only\n"
         "NAME,THICKNESS_MM the material is taken from the library (see 'materials'): its LAMBDA,\n"
         "RHO and C, one division per 5 mm, and its correction factor a, ticked."},
        {"materials",
         0,
         0,
         {"search", "json", "data-dir"},
         "materials [--search TEXT] [--json]",
         "Lists the material library by group: name, LAMBDA, RHO, C, S and, where the library\n"
         "gives one, the correction factor a of the conductivity and its uses; then the user's own\n"
         "materials. --search keeps the materials whose name (or group name) holds TEXT."},
        {"edit",
         1,
         1,
         {"layer-number", "thickness", "divisions", "lambda", "rho", "c", "mu", "insulation", "use", "insert",
          "delete", "move", "save", "json", "data-dir"},
         "edit FILE.zld --layer-number N (--thickness MM | --divisions N | --lambda X | --rho X | --c X\n"
         "      | --mu X | --insulation yes|no|'' | --use external|internal|'')...\n"
         "      | --insert NAME,THICKNESS_MM[,DIVISIONS,LAMBDA,RHO,C] | --delete | --move up|down\n"
         "      [--save OUT.zld] [--json]",
         "Edits layer N (1 is the layer on the room side) as the layer table does and saves the\n"
         "document (over FILE.zld unless --save names another file). A new thickness, an inserted\n"
         "or a deleted layer moves the layers outside it along, so the section stays contiguous.\n"
         "The values are checked as the layer dialog checks them; S follows LAMBDA, RHO and C.\n"
         "--insert puts a new layer in place N (N = layer count + 1: after the last); --move swaps\n"
         "layer N with its neighbour toward the room (up) or outward (down). --mu sets the layer's\n"
         "vapour permeability for the winter checks, in 1e-4 g/(m h Pa) (kept in the companion file);\n"
         "--mu '' clears it, so that the library's value counts again. --insulation sets whether the\n"
         "layer counts as insulation in the winter checks ('' lets its material decide again). --use\n"
         "sets where the layer is used for its correction factor of table B.2, as external or internal\n"
         "insulation ('' lets its position outside or inside the heaviest layer decide again)."},
        {"show",
         1,
         1,
         {"json", "data-dir"},
         "show FILE.zld [--json]",
         "Prints the layers, the boundary conditions and, when the file holds them, the results\n"
         "of the last calculation stored with it."},
        {"kd",
         1,
         1,
         {"json", "data-dir"},
         "kd FILE.zld [--json]",
         "Sorts and checks the layers and prints the K and D listing, line by line from the top,\n"
         "as the window draws it."},
        {"cities",
         0,
         0,
         {"json", "data-dir"},
         "cities [--json]",
         "Lists the climate database: position, name, daily mean and half range of every city."},
        {"run", 1, 1, With({"save", "report", "json", "data-dir"}, kRunOptions),
         "run FILE.zld [RUN OPTIONS] [--save OUT.zld] [--report OUT.txt] [--json]",
         "Confirms the boundary conditions (after applying the run options in the order city,\n"
         "orientation, indoor, hi, he, absorptance, as the dialog would) and runs the temperature\n"
         "calculation. Prints the verdict. --save writes the document and the report beside it;\n"
         "--report writes the text report to the given file. Without run options the stored\n"
         "conditions are confirmed unchanged."},
        {"chart", 2, 2, With({"png", "svg", "json", "data-dir"}, kRunOptions),
         "chart FILE.zld KIND [RUN OPTIONS] (--png OUT.png | --svg OUT.svg)",
         "Draws one picture into a PNG or SVG file. KIND is construction, kd, indoor, outdoor,\n"
         "envelope, inner, twoway, approx:N or harmonic:N (N = 0..50), condensation or\n"
         "condensation:thickness (the internal condensation chart, layers to scale in thermal\n"
         "resistance or in thickness; --city is then a city of the winter data). Every kind but\n"
         "construction, kd and the condensation charts runs the calculation first; a kind the\n"
         "program would not offer for the case is refused with the reason."},
        {"report", 1, 1,
         With(
             {"pdf",          "odt",      "json",    "data-dir", "project-name",     "site", "component",
              "organisation", "designer", "checker", "reviewer", "approver",         "date", "checks",
              "te",           "ti",       "rh",      "target",   "allowed-moisture", "kind", "ribbed-ceiling",
              "bridge"},
             kRunOptions),
         "report FILE.zld [RUN OPTIONS] (--pdf OUT.pdf | --odt OUT.odt) [--project-name TEXT]\n"
         "      [--designer TEXT] [--component TEXT] [--site TEXT] [--organisation TEXT] [--checker TEXT]\n"
         "      [--reviewer TEXT] [--approver TEXT] [--date TEXT] [--checks summer,winter,condensation]\n"
         "      [--ti X] [--rh X] [--te X] [--target comfort|dew] [--allowed-moisture X] [--kind KIND]\n"
         "      [--ribbed-ceiling yes|no] [--bridge FILE.zelvin-bridge.json]...",
         "Runs the calculation as 'run' does and writes the calculation sheet (计算书): project data,\n"
         "basis, outdoor conditions, layers and indices, the check with its limit and margin, the\n"
         "charts of the computed day, the winter checks (the document's 冬季计算条件, the city\n"
         "defaulting to the one chosen) and the conclusion. --pdf writes it as PDF, --odt as ODF text.\n"
         "The project options replace the document's own 工程信息 for this sheet only (the\n"
         "document's companion file is not changed). --checks chooses the checks the sheet\n"
         "includes (summer: 隔热, winter: 冬季保温 with surface condensation, condensation: 内部冷凝)\n"
         "instead of the document's choice or, without one, those the city's climate zone asks for.\n"
         "--ti, --rh, --te, --target, --allowed-moisture, --kind and --ribbed-ceiling set the winter\n"
         "checks' conditions as for 'winter' and 'condensation', for this sheet only. Each --bridge adds\n"
         "a thermal bridge file to the sheet's 热桥验算 section (ψ, θsi,min, fRsi, dew point and verdict,\n"
         "with a picture of its temperature field); a file that cannot be read or calculated refuses\n"
         "the sheet. Without --bridge the sheet lists the document's own bridge files (chosen in the\n"
         "window, kept in the companion file); any --bridge replaces them for this sheet."},
        {"fourier", 1, 1, With({"json", "data-dir"}, kRunOptions), "fourier FILE.zld [RUN OPTIONS] [--json]",
         "Runs the calculation and the Fourier analysis of the sol-air temperature; prints both\n"
         "messages of the analysis."},
        {"harmonic", 2, 2, With({"json", "data-dir"}, kRunOptions),
         "harmonic FILE.zld N [RUN OPTIONS] [--json]",
         "Runs the calculation, the Fourier analysis and the response of the section to harmonic\n"
         "N (0..50) of the sol-air temperature; prints the count message and the result message."},
        {"series", 1, 1, With({"csv", "json", "data-dir"}, kRunOptions),
         "series FILE.zld [RUN OPTIONS] --csv OUT.csv",
         "Runs the calculation and writes the 289 samples of the computed day: minute,\n"
         "inner_surface, outer_surface, indoor_air, outdoor_air, sol_air, inner_flow, outer_flow."},
        {"sweep",
         1,
         1,
         {"cities", "orientations", "indoor", "jobs", "shard", "csv", "json", "data-dir"},
         "sweep FILE.zld [--cities all|NAME,...] [--orientations all|LIST] [--indoor ac|natural|both]\n"
         "      [--jobs N] [--shard K/N] --csv OUT.csv",
         "Runs one case per city, orientation and indoor condition, in parallel, and writes one\n"
         "row per case: city, orientation, indoor, D, K, theta_max, limit, passed, lag_minutes,\n"
         "attenuation. Defaults: every city, every orientation, the document's own indoor\n"
         "condition, one job per core. --shard K/N runs only the K-th of N equal parts of the\n"
         "case list (header and rows in the same order as the whole), so that N programs can\n"
         "share a study; the parts joined in order of K, with one header, are the whole table."},
        {"check", 1, 1, With({"json", "data-dir"}, kRunOptions), "check FILE.zld [RUN OPTIONS] [--json]",
         "Runs the calculation and sets the harmonic (transfer-matrix) method beside it: the\n"
         "decrement factor, time shift and periodic transmittance of the section, and the first\n"
         "harmonic's attenuation and lag by both methods, with the periodicity residual."},
        {"winter",
         1,
         1,
         {"city", "ti", "rh", "te", "target", "kind", "ribbed-ceiling", "json", "data-dir"},
         "winter FILE.zld --city NAME [--ti X] [--rh X] [--te X] [--target comfort|dew]\n"
         "      [--kind wall|roof|floor-open|floor-unheated|wall-unheated] [--ribbed-ceiling yes|no] "
         "[--json]",
         "Winter insulation of the construction with the winter surface resistances of its kind and\n"
         "the city's altitude (tables B.4.1, B.4.2): R0, K, the inner-surface temperature and its\n"
         "difference from the room against the limit of the target (comfort: 3 K walls, 4 K roofs;\n"
         "dew: ti - td), the minimum and the corrected required resistance, and surface condensation\n"
         "against the dew point (below it the result fails when te < 0.9). te follows the section's\n"
         "D (table 3.2.2) from tw and te,min of the city's CBED station unless typed. Defaults: the\n"
         "document's winter conditions, else ti 18, rh 60, target comfort, the kind a roof when the\n"
         "orientation is roof, else a wall. --city defaults to the document's city. --ribbed-ceiling yes:\n"
         "the inner surface is a ceiling with ribs deeper than 0.3 of their spacing (h/s > 0.3, table\n"
         "B.4.1: Ri 0.13 instead of 0.11, more at altitude), for a roof or floor-unheated only."},
        {"condensation",
         1,
         1,
         {"city", "ti", "rh", "kind", "allowed-moisture", "ribbed-ceiling", "json", "data-dir"},
         "condensation FILE.zld --city NAME [--ti X] [--rh X] [--kind KIND] [--allowed-moisture X]\n"
         "      [--ribbed-ceiling yes|no] [--json]",
         "Internal condensation by the steady vapour-pressure method for the heating-period mean\n"
         "outdoor conditions: temperature, saturation and vapour pressure at every layer interface,\n"
         "and the inner vapour resistance the condensation interface needs. Every layer needs a\n"
         "vapour permeability (from the material table or the document). --allowed-moisture types\n"
         "the insulation's allowed moisture increase [Δω] in % where the code's figure is not known."},
        {"project",
         2,
         4,
         {"name",         "city",         "building", "storeys",    "shape-factor", "zone",
          "kind",         "orientations", "indoor",   "limit",      "limit-note",   "site",
          "organisation", "designer",     "checker",  "reviewer",   "date",         "pdf",
          "odt",          "idf",          "gbxml",    "json",       "data-dir",     "rename",
          "area",         "file",         "template", "parameters", "per-area",     "length"},
         "project new P.zelvin-project --name TEXT --city CITY --building residential|public-a|public-b\n"
         "      [--storeys N] [--shape-factor X] [--zone ZONE]\n"
         "      [--site TEXT] [--organisation TEXT] [--designer TEXT] [--checker TEXT] [--reviewer TEXT] "
         "[--date TEXT]\n"
         "  zelvin-cli project add P.zelvin-project FILE.zld --name TEXT --kind KIND\n"
         "      [--orientations east,south,west,north] [--indoor ac|natural] [--limit X [--limit-note "
         "TEXT]]\n"
         "  zelvin-cli project set P.zelvin-project [--name TEXT] [--city CITY] [--building B]\n"
         "      [--storeys N] [--shape-factor X] [--zone ZONE] [--site TEXT] ... [--date TEXT]\n"
         "  zelvin-cli project edit P.zelvin-project NAME [--rename TEXT] [--kind KIND]\n"
         "      [--orientations LIST] [--indoor ac|natural]\n"
         "      [--area M2]\n"
         "  zelvin-cli project remove P.zelvin-project NAME\n"
         "  zelvin-cli project bridge-add P.zelvin-project CONSTRUCTION --name TEXT\n"
         "      (--file B.zelvin-bridge.json | --template KIND [--parameters KEY=VALUE,...])\n"
         "      (--per-area M_PER_M2 | --length M)\n"
         "  zelvin-cli project bridge-remove P.zelvin-project CONSTRUCTION NAME\n"
         "  zelvin-cli project show P.zelvin-project [--json]\n"
         "  zelvin-cli project check P.zelvin-project [--json]\n"
         "  zelvin-cli project report P.zelvin-project (--pdf OUT | --odt OUT)\n"
         "  zelvin-cli project export P.zelvin-project (--idf OUT.idf | --gbxml OUT.xml)",
         "A project is a building's envelope: the project fields, the city, the building type (with the\n"
         "storeys and the shape factor where the energy code's limits depend on them) and a list of\n"
         "constructions, each a .zld beside the project file (kept as a path relative to it) with its\n"
         "kind, the orientations it faces and its indoor condition. KIND is wall, roof, floor-open,\n"
         "floor-unheated, wall-unheated, basement-ceiling, partition-5k, floor-interior,\n"
         "ground-perimeter or basement-wall. A wall faces the four orientations unless --orientations\n"
         "names them; a roof faces the sky; the other kinds face none. 'check' runs, for every\n"
         "construction and orientation, the checks that apply to its kind: summer heat insulation\n"
         "(the design day), winter insulation, surface and internal condensation, and the energy\n"
         "code's limit of K (of the insulation's R for the ground and basement walls). The limits\n"
         "are transcriptions not yet compared with the printed code, and are shown as such;\n"
         "--limit types one for a construction instead (a local code, a stricter target).\n"
         "--zone sets the climate zone (e.g. 2B) instead of the city's. 'set' changes the project's\n"
         "fields and 'edit' a construction's name, kind, orientations or indoor condition; a kind\n"
         "changed without --orientations faces the new kind's default ones. 'report' writes the\n"
         "project's calculation sheet; 'export' the constructions as EnergyPlus input (Material,\n"
         "Construction) or as gbXML. 'bridge-add' lists a thermal bridge of a construction: a bridge\n"
         "file (its ψ against the flanking sections it gives) or a template made from the\n"
         "construction's own section (KIND as 'bridge-template' takes it; --parameters sets e.g.\n"
         "slabThickness=150,wrapThickness=30), with its length per m² of the construction or its\n"
         "whole length (the construction then needs --area). 'check' then holds the energy limit\n"
         "against the mean K_m = K + Σψ·l/A."},
        {"size",
         1,
         1,
         {"layer-number", "city", "kind", "orientations", "indoor", "building", "storeys", "shape-factor",
          "zone", "checks", "step", "max", "limit", "save", "json", "data-dir"},
         "size FILE.zld --layer-number N --city CITY [--kind KIND] [--orientations LIST] [--indoor "
         "ac|natural]\n"
         "      [--building B --storeys N] [--shape-factor X] [--zone ZONE] [--limit X]\n"
         "      [--checks summer,winter,condensation,energy] [--step MM] [--max MM] [--save OUT.zld] "
         "[--json]",
         "Finds the smallest thickness of layer N (1 is the layer on the room side) that passes every\n"
         "selected check for every orientation, in steps of --step mm (default 10) up to --max mm\n"
         "(default 300). Every step up to the maximum is checked, since a thicker layer need not pass\n"
         "(the summer limit changes at D = 2.5): the table shows each step's margins and says where\n"
         "the result flips. Defaults: a wall facing the four orientations, the document's indoor\n"
         "condition, a residential building, every check that applies to the kind. --save writes the\n"
         "document with the thickness found."},
        {"zone",
         0,
         1,
         {"json", "data-dir"},
         "zone [CITY] [--json]",
         "The thermal design zone of every city, or of one: the first level as GB 50189-2015\n"
         "table 3.1.2 lists the city, the second level (1A ... 5B) from HDD18 and CDD26 of its CBED\n"
         "weather station by GB 50176-2016 table 4.1.2, the station, its distance and why it is\n"
         "doubtful, and whether the figures lie outside the ranges of the first-level zone."},
        {"bridge",
         1,
         1,
         {"png", "svg", "json", "data-dir"},
         "bridge FILE.zelvin-bridge.json [--json] [--png OUT.png | --svg OUT.svg]",
         "Calculates the steady 2-D heat flow through a thermal bridge (rectangles of materials and\n"
         "environments, in mm; the file format is in docs/bridge.md) on a grid refined until halving\n"
         "its cells changes L2D by less than the file's tolerance (default 0.1 %) and the lowest\n"
         "surface temperatures by less than 0.01 K. Prints the heat flow of every environment, the\n"
         "coupling coefficient L2D of every pair, psi against the flanking sections, the lowest\n"
         "surface temperature of every environment and where it is, fRsi, the dew point of the first\n"
         "environment (60 % relative humidity unless the file gives one) with the verdict, and the\n"
         "probes. The first two environments are the pair for L2D, psi and fRsi. --png or --svg\n"
         "also draws the detail to scale with the temperature field, isotherms and the coldest point."},
        {"bridge-template",
         2,
         2,
         {"ti", "te", "save", "json", "data-dir"},
         "bridge-template KIND WALL.zld [--ti X] [--te X] [--save OUT.zelvin-bridge.json] [--json]",
         "Makes a thermal-bridge detail from the wall's own layers (λc where the correction is ticked)\n"
         "and calculates it as 'bridge' does: KIND is slab (a floor slab through the wall, the\n"
         "insulation cut at it), slab-wrapped (insulation over the slab edge), column (a concrete\n"
         "column in the wall's structural layer, in plan), corner (an outer corner, in plan), reveal\n"
         "(a window reveal outside the frame, in plan), parapet or balcony. The detail runs 1500 mm\n"
         "of wall on each side (ψ against the wall's U over that length, measured outside), with\n"
         "Rsi 0.11, Rse 0.04, --ti (default 20) and --te (default -10). --save writes the detail as a\n"
         "bridge file, to be edited and calculated again with 'bridge'."},
        {"help", 0, 1, {}, "help [COMMAND]", "Explains every command, or one."},
    };
    return syntaxes;
}

const CommandSyntax* FindSyntax(const std::string& name) {
    for (const CommandSyntax& s : Syntaxes())
        if (s.name == name)
            return &s;
    return nullptr;
}

bool ParseInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

const char* kRunOptionsText =
    "RUN OPTIONS: [--city NAME|POSITION] [--orientation east|south|west|north|roof]\n"
    "             [--indoor ac|natural] [--hi X] [--he X] [--absorptance X]\n";

} // namespace

std::optional<int> OrientationFromWord(const std::string& word) {
    static const std::map<std::string, int> words{
        {"east", 0}, {"south", 1}, {"west", 2}, {"north", 3}, {"roof", 4}};
    auto it = words.find(word);
    if (it == words.end())
        return std::nullopt;
    return it->second;
}

const char* OrientationWord(int sunDirection) {
    static const char* words[] = {"east", "south", "west", "north", "roof"};
    if (sunDirection < 0 || sunDirection > 4)
        return "?";
    return words[sunDirection];
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

const char* IndoorWord(bool airConditioned) {
    return airConditioned ? "ac" : "natural";
}

bool IsCommand(const std::string& name) {
    return FindSyntax(name) != nullptr;
}

bool IsDrawingCommand(const std::string& name) {
    return name == "chart" || name == "report";
}

bool IsDrawingCommand(const CliOptions& options) {
    return IsDrawingCommand(options.command) ||
           (options.command == "project" && !options.positional.empty() &&
            options.positional[0] == "report") ||
           (options.command == "bridge" && (options.png || options.svg));
}

bool IsDrawingCommandLine(const std::vector<std::string>& args) {
    if (args.empty())
        return false;
    if (args[0] != "project" && args[0] != "bridge")
        return IsDrawingCommand(args[0]);
    const ParseResult parsed = ParseCommandLine(args);
    return parsed.ok && IsDrawingCommand(parsed.options);
}

std::string UsageText() {
    std::string text = "usage: zelvin-cli COMMAND [ARGUMENTS] [OPTIONS]\n\ncommands:\n";
    for (const CommandSyntax& s : Syntaxes())
        text += "  zelvin-cli " + s.synopsis + "\n";
    text += "\n";
    text += kRunOptionsText;
    text += "Every command also takes --data-dir DIR (where Solar.bin, Material.txt and RecentM.txt\n"
            "are; default: the folder of the program file). Commands that print results take --json.\n"
            "zelvin-cli help COMMAND explains one command.\n";
    return text;
}

std::string HelpText(const std::string& command) {
    const CommandSyntax* s = FindSyntax(command);
    if (!s)
        return {};
    std::string text = "usage: zelvin-cli " + s->synopsis + "\n\n" + s->explanation + "\n";
    // Only what the command takes: the run options when it runs the summer case (a command
    // that takes --city alone names it in its own usage).
    if (s->options.count("orientation"))
        text += std::string("\n") + kRunOptionsText;
    if (s->options.count("data-dir"))
        text += "\n--data-dir DIR: read the data files from DIR instead of the folder of the program.\n";
    if (s->options.count("json"))
        text += "--json: print the results as one JSON object (keys in docs/cli.md).\n";
    return text;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CliOptions& o = result.options;
    if (args.empty()) {
        result.error = "no command given";
        return result;
    }
    o.command = args[0];
    const CommandSyntax* syntax = FindSyntax(o.command);
    if (!syntax) {
        result.error = "unknown command '" + o.command + "'";
        return result;
    }
    auto fail = [&](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            o.positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        std::optional<std::string> value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (!syntax->options.count(name))
            return fail("'" + o.command + "' takes no option --" + name);
        if (name == "json") {
            if (value)
                return fail("--json takes no value");
            o.json = true;
            continue;
        }
        if (name == "delete") {
            if (value)
                return fail("--delete takes no value");
            o.remove = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size())
                return fail("--" + name + " needs a value");
            value = args[++i];
        }
        const std::string& v = *value;
        if (name == "data-dir") {
            o.dataDir = v;
        } else if (name == "ti") {
            o.indoorTemperature = v;
        } else if (name == "rh") {
            o.indoorHumidity = v;
        } else if (name == "te") {
            o.outdoorTemperature = v;
        } else if (name == "kind") {
            o.kind = v;
        } else if (name == "allowed-moisture") {
            o.allowedMoisture = v;
        } else if (name == "ribbed-ceiling") {
            if (v != "yes" && v != "no")
                return fail("--ribbed-ceiling must be yes or no, not '" + v + "'");
            o.ribbedCeiling = v == "yes";
        } else if (name == "target") {
            if (v != "comfort" && v != "dew")
                return fail("--target must be comfort or dew, not '" + v + "'");
            o.target = v;
        } else if (name == "city") {
            o.run.city = v;
        } else if (name == "orientation") {
            o.run.orientation = OrientationFromWord(v);
            if (!o.run.orientation)
                return fail("--orientation must be east, south, west, north or roof, not '" + v + "'");
        } else if (name == "name") {
            o.name = v;
        } else if (name == "rename") {
            o.rename = v;
        } else if (name == "area") {
            o.area = v;
        } else if (name == "file") {
            o.bridgeFile = v;
        } else if (name == "template") {
            o.bridgeTemplate = v;
        } else if (name == "parameters") {
            o.parameters = v;
        } else if (name == "per-area") {
            o.perArea = v;
        } else if (name == "length") {
            o.length = v;
        } else if (name == "building") {
            if (v != "residential" && v != "public-a" && v != "public-b")
                return fail("--building must be residential, public-a or public-b, not '" + v + "'");
            o.building = v;
        } else if (name == "storeys") {
            int storeys = 0;
            if (!ParseInt(v, storeys) || storeys < 1 || storeys > 300)
                return fail("--storeys must be a whole number from 1 to 300, not '" + v + "'");
            o.storeys = storeys;
        } else if (name == "shape-factor") {
            o.shapeFactor = v;
        } else if (name == "zone") {
            o.zone = v;
        } else if (name == "limit") {
            o.limit = v;
        } else if (name == "limit-note") {
            o.limitNote = v;
        } else if (name == "checks") {
            o.checks = v;
        } else if (name == "step") {
            o.step = v;
        } else if (name == "max") {
            o.max = v;
        } else if (name == "idf") {
            o.idf = v;
        } else if (name == "gbxml") {
            o.gbxml = v;
        } else if (name == "indoor" && o.command == "sweep") {
            if (v != "ac" && v != "natural" && v != "both")
                return fail("--indoor must be ac, natural or both, not '" + v + "'");
            o.indoorSweep = v;
        } else if (name == "indoor") {
            if (v == "ac")
                o.run.indoorCondition = 0;
            else if (v == "natural")
                o.run.indoorCondition = 1;
            else
                return fail("--indoor must be ac or natural, not '" + v + "'");
        } else if (const BoundaryField* typed = BoundaryFieldOfOption(name)) {
            o.run.typed[std::string(typed->key)] = v;
        } else if (name == "save") {
            o.save = v;
        } else if (name == "report") {
            o.report = v;
        } else if (name == "png") {
            o.png = v;
        } else if (name == "svg") {
            o.svg = v;
        } else if (name == "csv") {
            o.csv = v;
        } else if (name == "pdf") {
            o.pdf = v;
        } else if (name == "odt") {
            o.odt = v;
        } else if (name == "project-name") {
            o.project.name = v;
        } else if (name == "site") {
            o.project.site = v;
        } else if (name == "component") {
            o.project.component = v;
        } else if (name == "organisation") {
            o.project.organisation = v;
        } else if (name == "designer") {
            o.project.designer = v;
        } else if (name == "checker") {
            o.project.checker = v;
        } else if (name == "reviewer") {
            o.project.reviewer = v;
        } else if (name == "approver") {
            o.project.approver = v;
        } else if (name == "date") {
            o.project.date = v;
        } else if (name == "layer") {
            o.layers.push_back(v);
        } else if (name == "bridge") {
            o.bridges.push_back(v);
        } else if (name == "layer-number") {
            int at = 0;
            if (!ParseInt(v, at) || at < 1 || at > 101)
                return fail("--layer-number must be a whole number from 1 to 101, not '" + v + "'");
            o.at = at;
        } else if (name == "thickness") {
            o.thickness = v;
        } else if (name == "divisions") {
            o.divisions = v;
        } else if (name == "lambda") {
            o.lambda = v;
        } else if (name == "rho") {
            o.rho = v;
        } else if (name == "c") {
            o.heat = v;
        } else if (name == "mu") {
            o.mu = v;
        } else if (name == "insulation") {
            o.insulation = v;
        } else if (name == "use") {
            o.factorUse = v;
        } else if (name == "insert") {
            o.insert = v;
        } else if (name == "move") {
            if (v != "up" && v != "down")
                return fail("--move must be up or down, not '" + v + "'");
            o.move = v == "up" ? -1 : 1;
        } else if (name == "search") {
            o.search = v;
        } else if (name == "cities") {
            o.cities = v;
        } else if (name == "orientations") {
            o.orientations = v;
        } else if (name == "shard") {
            const std::size_t slash = v.find('/');
            int k = 0, n = 0;
            if (slash == std::string::npos || !ParseInt(v.substr(0, slash), k) ||
                !ParseInt(v.substr(slash + 1), n) || n < 1 || k < 1 || k > n)
                return fail("--shard takes K/N with 1 <= K <= N, not '" + v + "'");
            o.shard = std::make_pair(k, n);
        } else if (name == "jobs") {
            int jobs = 0;
            if (!ParseInt(v, jobs) || jobs < 1 || jobs > 1024)
                return fail("--jobs must be a whole number from 1 to 1024, not '" + v + "'");
            o.jobs = jobs;
        }
    }
    const int n = static_cast<int>(o.positional.size());
    if (n < syntax->minPositional || n > syntax->maxPositional) {
        if (n < syntax->minPositional)
            return fail("'" + o.command + "' needs " + std::to_string(syntax->minPositional) + " argument" +
                        (syntax->minPositional > 1 ? "s" : ""));
        return fail("too many arguments for '" + o.command + "'");
    }
    if (o.command == "help" && n == 1 && !IsCommand(o.positional[0]))
        return fail("no command named '" + o.positional[0] + "'");
    if (o.command == "new" && o.layers.empty())
        return fail("'new' needs at least one --layer");
    if (o.command == "edit") {
        const bool values =
            o.thickness || o.divisions || o.lambda || o.rho || o.heat || o.mu || o.insulation || o.factorUse;
        const int kinds = (values ? 1 : 0) + (o.insert ? 1 : 0) + (o.remove ? 1 : 0) + (o.move ? 1 : 0);
        if (!o.at)
            return fail("'edit' needs --layer-number N");
        if (kinds != 1)
            return fail("'edit' needs new values, or one of --insert, --delete and --move");
    }
    if (o.command == "chart" && (o.png.has_value() == o.svg.has_value()))
        return fail("'chart' needs exactly one of --png OUT.png and --svg OUT.svg");
    if (o.command == "bridge" && o.png && o.svg)
        return fail("'bridge' takes one of --png OUT.png and --svg OUT.svg, not both");
    if (o.command == "report" && (o.pdf.has_value() == o.odt.has_value()))
        return fail("'report' needs exactly one of --pdf OUT.pdf and --odt OUT.odt");
    if (o.command == "report" && o.checks && !SheetChecks::Parse(*o.checks))
        return fail("--checks of 'report' takes summer, winter and condensation separated by commas, not '" +
                    *o.checks + "'");
    if ((o.command == "series" || o.command == "sweep") && !o.csv)
        return fail("'" + o.command + "' needs --csv OUT.csv");
    if (o.command == "project") {
        static const std::map<std::string, int> subcommands{
            {"new", 2},   {"add", 3},    {"set", 2},    {"edit", 3},       {"remove", 3},       {"show", 2},
            {"check", 2}, {"report", 2}, {"export", 2}, {"bridge-add", 3}, {"bridge-remove", 4}};
        const auto sub = subcommands.find(o.positional[0]);
        if (sub == subcommands.end())
            return fail(
                "'project' takes new, add, set, edit, remove, show, check, report, export, bridge-add "
                "or bridge-remove, not '" +
                o.positional[0] + "'");
        if (n != sub->second)
            return fail("'project " + o.positional[0] + "' needs " + std::to_string(sub->second - 1) +
                        " argument" + (sub->second > 2 ? "s" : ""));
        if (o.positional[0] == "new" && (!o.name || !o.run.city || !o.building))
            return fail("'project new' needs --name, --city and --building");
        if (o.positional[0] == "set" && !o.name && !o.run.city && !o.building && !o.storeys &&
            !o.shapeFactor && !o.zone && !o.project.site && !o.project.organisation && !o.project.designer &&
            !o.project.checker && !o.project.reviewer && !o.project.date)
            return fail("'project set' needs at least one field to change");
        if (o.positional[0] == "edit" && !o.rename && !o.kind && !o.orientations && !o.run.indoorCondition &&
            !o.area)
            return fail("'project edit' needs at least one of --rename, --kind, --orientations, --indoor and "
                        "--area");
        if (o.positional[0] == "bridge-add") {
            if (!o.name)
                return fail("'project bridge-add' needs --name");
            if (o.bridgeFile.has_value() == o.bridgeTemplate.has_value())
                return fail(
                    "'project bridge-add' needs exactly one of --file B.zelvin-bridge.json and --template "
                    "KIND");
            if (o.parameters && !o.bridgeTemplate)
                return fail("--parameters goes with --template");
            if (o.perArea.has_value() == o.length.has_value())
                return fail("'project bridge-add' needs exactly one of --per-area M_PER_M2 and --length M");
        }
        if (o.positional[0] == "add" && (!o.name || !o.kind))
            return fail("'project add' needs --name and --kind");
        if (o.positional[0] == "report" && (o.pdf.has_value() == o.odt.has_value()))
            return fail("'project report' needs exactly one of --pdf OUT.pdf and --odt OUT.odt");
        if (o.positional[0] == "export" && (o.idf.has_value() == o.gbxml.has_value()))
            return fail("'project export' needs exactly one of --idf OUT.idf and --gbxml OUT.xml");
    }
    if (o.command == "size") {
        if (!o.at)
            return fail("'size' needs --layer-number N");
        if (!o.run.city)
            return fail("'size' needs --city CITY");
    }
    if (o.command == "harmonic") {
        int order = 0;
        if (!ParseInt(o.positional[1], order) || order < 0 || order > 50)
            return fail("the harmonic order must be a whole number from 0 to 50, not '" + o.positional[1] +
                        "'");
    }
    result.ok = true;
    return result;
}

} // namespace zelvin
