#pragma once
// The command line of zelvin-cli: one command, its positional arguments and its options.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelvin {

// The boundary choices of the commands that run a calculation, in the order they are applied:
// city, orientation, indoor condition, then the typed figures in the order of kBoundaryFields.
struct RunChoices {
    std::optional<std::string> city;    // name or position in the climate database
    std::optional<int> cityPosition;    // a position only (a name may itself be a number)
    std::optional<int> orientation;     // SunDirection 0..4
    std::optional<int> indoorCondition; // 0 air-conditioned, 1 natural ventilation
    // The typed figures as typed, by the key of their BoundaryField (--hi, --he, --absorptance).
    std::map<std::string, std::string> typed;

    bool any() const { return city || cityPosition || orientation || indoorCondition || !typed.empty(); }
};

// The 工程信息 a report is written with, as typed (UTF-8); unset ones come from the document.
struct ProjectOptions {
    std::optional<std::string> name, site, component, organisation, designer, checker, reviewer, approver,
        date;
};

struct CliOptions {
    std::string command;
    std::vector<std::string> positional;
    bool json = false;
    std::optional<std::string> dataDir;
    RunChoices run;
    std::optional<std::string> save, report, png, svg, csv, pdf, odt;
    ProjectOptions project;            // report
    std::vector<std::string> layers;   // new: NAME,THICKNESS_MM[,DIVISIONS,LAMBDA,RHO,C]
    std::vector<std::string> bridges;  // report: the bridge files the sheet lists, in order
    std::optional<std::string> search; // materials
    // edit: the layer (1 = the room side) and what is done to it
    std::optional<int> at;
    std::optional<std::string> thickness, divisions, lambda, rho, heat, mu, insulation;
    std::optional<std::string> factorUse; // edit --use
    std::optional<std::string> insert;    // NAME,THICKNESS_MM,DIVISIONS,LAMBDA,RHO,C
    std::optional<int> move;              // -1 toward the room, +1 outward
    bool remove = false;
    // sweep
    std::optional<std::string> cities;       // "all" or names/positions separated by commas
    std::optional<std::string> orientations; // "all" or option words separated by commas
    std::optional<std::string> indoorSweep;  // ac, natural or both
    std::optional<int> jobs;
    std::optional<std::pair<int, int>> shard; // K and N of --shard K/N
    // winter and condensation: indoor temperature, indoor humidity, outdoor design temperature
    // as typed, and the design target ("comfort" or "dew")
    std::optional<std::string> indoorTemperature, indoorHumidity, outdoorTemperature, target;
    // project and size: the project's or construction's name, the building type, the storeys,
    // the shape factor and the climate zone typed; the kind, a typed limit and its note; the
    // checks, the step and the largest thickness of a search (mm, as typed); the exports. `checks`
    // is also the sheet's checks of 'report' ("summer,winter,condensation" or part of it).
    std::optional<std::string> name, building, shapeFactor, zone, kind, limit, limitNote;
    std::optional<std::string> rename; // project edit: the construction's new name
    // project edit: the construction's area (m², as typed); project bridge-add: the bridge file or
    // the template with its parameters (KEY=VALUE separated by commas), and its length per m² of
    // the construction or its length in m (as typed)
    std::optional<std::string> area, bridgeFile, bridgeTemplate, parameters, perArea, length;
    std::optional<int> storeys;
    std::optional<std::string> checks, step, max, idf, gbxml;
    // winter and condensation: a typed [Δω] in %
    std::optional<std::string> allowedMoisture;
    std::optional<bool> ribbedCeiling; // --ribbed-ceiling yes|no
};

struct ParseResult {
    bool ok = false;
    std::string error; // what was wrong with the command line
    CliOptions options;
};

// Parses argv[1..]. Options may come before, between or after the positional arguments,
// as "--name VALUE" or "--name=VALUE".
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The option words of an orientation and of an indoor condition.
std::optional<int> OrientationFromWord(const std::string& word);
const char* OrientationWord(int sunDirection); // "?" outside 0..4
const char* IndoorWord(bool airConditioned);   // "ac" or "natural"
// The fields of an option's comma-separated list, empty ones included ("a,,b": "a", "", "b").
std::vector<std::string> SplitAtCommas(const std::string& text);

// Whether zelvin-cli knows a command.
bool IsCommand(const std::string& name);
// The commands that draw with Qt (pictures, printed reports). zelvin-cli itself loads no Qt:
// it hands these to its drawing program, zelvin-cli-draw, beside it.
bool IsDrawingCommand(const std::string& name);
// The same for a parsed command line (project report draws, the other project commands do not).
bool IsDrawingCommand(const CliOptions& options);
// Whether argv[1..] asks for a drawing command (a command line that does not parse does not).
bool IsDrawingCommandLine(const std::vector<std::string>& args);

// Usage of every command (help) and the explanation of one.
std::string UsageText();
std::string HelpText(const std::string& command); // empty for an unknown command

} // namespace zelvin
