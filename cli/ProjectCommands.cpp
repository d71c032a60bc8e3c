// zelvin-cli project: a building's envelope in one file, its constructions each a .zld beside
// it, checked together. None of these commands draws.
#include "cli/Commands.h"
#include "cli/EnvelopeJson.h"
#include "cli/ProjectCheckRun.h"
#include "cli/ResultJson.h"

#include "bridge/BridgeTemplates.h"
#include "document/EnvelopeCheck.h"
#include "document/ProjectSession.h"
#include "document/data/CityLookup.h"
#include "document/io/BridgeFile.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/ProjectFile.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace zelvin {

namespace {

// Builds the outcome for a mistyped option value: exit code 2, with the reason and then the
// project help on the error text. Refusals about files and stored data go through Outcome::Refused
// instead, without the help.
Outcome Usage(const std::string& why) {
    Outcome o;
    o.exitCode = 2;
    o.err = "zelvin-cli: " + why + "\n\n" + HelpText("project");
    return o;
}

// lstat looks at the link itself and does not follow it, so a symbolic link whose target is gone
// still counts as existing and RunNew will not write through it.
bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Rounds to the given number of decimals, so 0.4567 with 3 gives "0.457". snprintf never writes
// past the buffer; a number too long for 47 characters would be cut short.
std::string Fixed(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Opens the project (the command's second argument) and finds the construction its third
// names; the refusal to return when either fails.
std::optional<Outcome> OpenConstruction(const CliOptions& options, ProjectSession& session, int& index) {
    // positional[0] is the subcommand word, so the project path is [1] and the construction name
    // [2]. The session stays open for the caller, and index is a valid position only when nullopt
    // comes back.
    if (const FileStatus s = session.Open(options.positional[1]); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    index = session.project().IndexOf(options.positional[2]);
    if (index < 0)
        return Outcome::Refused("zelvin-cli: the project has no construction named '" +
                                options.positional[2] + "'\n");
    return std::nullopt;
}

// What a command that wrote the project says.
Outcome Written(const std::string& path, const Project& project, bool json, const char* what) {
    Outcome o;
    if (json) {
        Json j;
        j["file"] = path;
        j["constructions"] = project.constructions.size();
        o.out = JsonText(j);
    } else {
        o.out = std::string(what) + " " + path + "\n";
    }
    return o;
}

// Writes first and reports second, so the success text appears only once the file is written.
// Commands that work through a ProjectSession skip this and call Written themselves after the
// session has accepted the change.
Outcome Saved(const std::string& path, const Project& project, bool json, const char* what) {
    if (const FileStatus s = ProjectFile::Write(path, project); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    return Written(path, project, json, what);
}

// Shared by RunShow and CheckProject so that both judge a project under the same conditions. The
// zone is what ZoneFor gives for the city and the project's own zone entry together, not the raw
// entry.
EnvelopeContext ContextOf(const EnvelopeCheck& check, const Project& p, const std::string& path) {
    EnvelopeContext c;
    c.projectFolder = ProjectFile::FolderOf(path);
    c.city = p.city;
    c.zone = check.ZoneFor(p.city, p.zone);
    c.building = p.building;
    c.storeys = p.storeys;
    c.shapeFactor = p.shapeFactor;
    return c;
}

// The whole text must be one finite number. The end pointer test refuses "12m", and isfinite is
// needed because from_chars also accepts "inf" and "nan". On false, out may already hold a value
// (12 for "12m"), so callers must test the result before using it.
bool ParseNumber(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// Accepts a number above 0 and up to 5 inclusive: "5" passes, "0" and "5.01" do not. out is
// assigned only after every test, so a refused text leaves the earlier factor in place and fills
// why for the usage message.
bool ParseShapeFactor(const std::string& text, std::optional<double>& out, std::string& why) {
    double s = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(s) ||
        s <= 0 || s > 5) {
        why = "--shape-factor must be a number above 0 and at most 5, not '" + text + "'";
        return false;
    }
    out = s;
    return true;
}

// The city must be one the climate data knows: its name is stored as the data spells it.
bool CityOfClimate(const std::string& typed, const CliContext& context, std::string& city,
                   std::string& refusal) {
    ClimateDatabase climate;
    // The file name is joined directly to the directory, so dataDirectory has to end with a
    // separator.
    const DataFileStatus status = LoadClimateDatabase(context.dataDirectory + "Solar.bin", climate);
    if (status.missing()) {
        refusal = status.message + "\n";
        return false;
    }
    // FindCity gives a position in climate.cities, or a negative number when nothing matches. The
    // sign must be tested before the cast to size_t, which would turn -1 into a huge index.
    const int found = FindCity(climate, typed);
    if (found < 0) {
        refusal =
            "zelvin-cli: no city '" + typed + "' in the climate database (zelvin-cli cities lists them)\n";
        return false;
    }
    const ClimateCity& c = climate.cities[static_cast<std::size_t>(found)];
    city = c.name;
    return true;
}

// Expects name, building and city to have been given, with building a known word, since they are
// dereferenced here without a test. Everything is gathered in memory and the file is written by
// the last statement, so a refusal on the way creates nothing.
Outcome RunNew(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[1];
    if (Exists(path))
        return Outcome::Refused("zelvin-cli: " + path +
                                " already exists; a new project is not written over it\n");
    Project p;
    p.name = *options.name;
    p.building = *BuildingFromWord(*options.building);
    p.storeys = options.storeys;
    if (options.shapeFactor) {
        std::string why;
        if (!ParseShapeFactor(*options.shapeFactor, p.shapeFactor, why))
            return Usage(why);
    }
    if (options.zone)
        p.zone = *options.zone;
    std::string refusal;
    if (!CityOfClimate(*options.run.city, context, p.city, refusal))
        return Outcome::Refused(refusal);
    // These descriptive fields are optional: one that was not given is stored as empty text and
    // does not refuse the command.
    p.site = options.project.site.value_or("");
    p.organisation = options.project.organisation.value_or("");
    p.designer = options.project.designer.value_or("");
    p.checker = options.project.checker.value_or("");
    p.reviewer = options.project.reviewer.value_or("");
    p.date = options.project.date.value_or("");
    return Saved(path, p, options.json, "project written:");
}

Outcome RunAdd(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[1];
    const std::string& section = options.positional[2];
    Project p;
    if (const FileStatus s = ProjectFile::Read(path, p); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    // The name is how edit, remove and the bridge commands find a construction, through IndexOf.
    // With two of the same name, one of them could not be addressed.
    if (p.Find(*options.name))
        return Outcome::Refused("zelvin-cli: the project already has a construction named '" + *options.name +
                                "'\n");
    // The section must open as the single-section program opens it.
    CliCase c(context.dataDirectory);
    if (!c.Open(section))
        return Outcome::Refused(c.refusal());
    ProjectConstruction construction;
    construction.name = *options.name;
    std::string why;
    // The third argument is 0 when the section's stored indoor word is "ac" and 1 for any other
    // word. It comes from the opened section, which is why Open has to succeed before the options
    // are turned into a construction.
    if (!ConstructionFromOptions(options, StoredIndoorWord(c.field()) == "ac" ? 0 : 1, construction, why))
        return Usage(why);
    // The section is stored relative to the project file, not as typed. RunShow and CheckProject
    // turn it back into a path with SectionPath, so the two conversions have to stay in step.
    construction.section = ProjectFile::RelativeSectionPath(path, section);
    p.constructions.push_back(std::move(construction));
    return Saved(path, p, options.json, "construction added:");
}

// Changes the project's own fields; every value is checked before the file is written, so a
// refused command leaves the file as it was.
Outcome RunSet(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[1];
    ProjectSession session;
    if (const FileStatus s = session.Open(path); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    // Works on a copy: the session's own project stays unchanged until SetFields accepts the whole
    // set, so an early return for one bad value applies none of the others.
    Project p = session.project();
    if (options.name)
        p.name = *options.name;
    if (options.building)
        p.building = *BuildingFromWord(*options.building);
    if (options.storeys)
        p.storeys = options.storeys;
    if (options.shapeFactor) {
        std::string why;
        if (!ParseShapeFactor(*options.shapeFactor, p.shapeFactor, why))
            return Usage(why);
    }
    if (options.zone)
        p.zone = *options.zone;
    if (options.run.city) {
        std::string refusal;
        if (!CityOfClimate(*options.run.city, context, p.city, refusal))
            return Outcome::Refused(refusal);
    }
    const ProjectOptions& f = options.project;
    // Each pair joins an optional from the command line with the project field it replaces. *typed
    // asks whether the option was given and **typed is its text, so an option given as empty text
    // clears the field while one left out keeps the stored value.
    for (auto [typed, field] : {std::pair{&f.site, &p.site}, std::pair{&f.organisation, &p.organisation},
                                std::pair{&f.designer, &p.designer}, std::pair{&f.checker, &p.checker},
                                std::pair{&f.reviewer, &p.reviewer}, std::pair{&f.date, &p.date}})
        if (*typed)
            *field = **typed;
    std::string message;
    // The session may still refuse the combined fields, and its message is then shown after the
    // path. On success the report below uses the session's project, not the local copy.
    if (!session.SetFields(p, message))
        return Outcome::Refused("zelvin-cli: " + path + ": " + message + "\n");
    return Written(path, session.project(), options.json, "project written:");
}

// Changes a construction's name, kind, orientations or indoor condition. A kind changed without
// --orientations takes the new kind's default orientations (a roof's cannot be a wall's).
Outcome RunEdit(const CliOptions& options) {
    const std::string& path = options.positional[1];
    ProjectSession session;
    int i = -1;
    if (std::optional<Outcome> refused = OpenConstruction(options, session, i))
        return *refused;
    // A copy again: the edits below stay local until SetConstruction, so a bad kind, orientation
    // list or area returns with the session's construction unchanged.
    ProjectConstruction c = session.project().constructions[static_cast<std::size_t>(i)];
    if (options.rename)
        c.name = *options.rename;
    if (options.kind) {
        const std::optional<ConstructionKind> kind = KindFromWord(*options.kind);
        if (!kind)
            return Usage("--kind must be one of " + KindWordList() + ", not '" + *options.kind + "'");
        // Has to run before c.kind is overwritten, as it compares the old kind with the new.
        // Giving the kind the construction already has therefore keeps its orientations.
        if (*kind != c.kind && !options.orientations)
            c.orientations = DefaultOrientations(*kind);
        c.kind = *kind;
    }
    // Comes after the kind, so orientations typed in the same command have the last word over both
    // the stored and the default ones.
    if (options.orientations) {
        std::string why;
        if (!OrientationsFromList(*options.orientations, c.orientations, why))
            return Usage(why);
    }
    if (options.run.indoorCondition)
        c.indoorCondition = *options.run.indoorCondition;
    if (options.area) {
        double area = 0;
        // ParseNumber must stay first in this test, since area means something only after it
        // returns true. Besides 0 and negative values, anything over 1e7 is refused.
        if (!ParseNumber(*options.area, area) || area <= 0 || area > 1e7)
            return Usage("--area must be a number of m² above 0, not '" + *options.area + "'");
        c.area = area;
    }
    std::string message;
    if (!session.SetConstruction(i, c, message))
        return Outcome::Refused("zelvin-cli: " + path + ": " + message + "\n");
    return Written(path, session.project(), options.json, "construction changed:");
}

// Takes the construction out of the list together with the bridges it holds. Only the project file
// is rewritten; the section file it refers to stays on disk.
Outcome RunRemove(const CliOptions& options) {
    const std::string& path = options.positional[1];
    Project p;
    if (const FileStatus s = ProjectFile::Read(path, p); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    // A negative index means no match and has to be refused before the erase below, where begin()
    // + i would point outside the list.
    const int i = p.IndexOf(options.positional[2]);
    if (i < 0)
        return Outcome::Refused("zelvin-cli: the project has no construction named '" +
                                options.positional[2] + "'\n");
    p.constructions.erase(p.constructions.begin() + i);
    return Saved(path, p, options.json, "construction removed:");
}

// Lists a thermal bridge of a construction. The bridge file is read now (with the library for
// its materials) and must give the flanking sections ψ is taken against; a template's
// parameters are checked now. A refused command leaves the file as it was.
Outcome RunBridgeAdd(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[1];
    ProjectSession session;
    int i = -1;
    if (std::optional<Outcome> refused = OpenConstruction(options, session, i))
        return *refused;
    ProjectConstruction c = session.project().constructions[static_cast<std::size_t>(i)];
    ProjectBridge b;
    b.name = *options.name;
    // The bridge name is the key bridge-remove looks up, so it must be non-empty and, by the next
    // test, unique within its construction. Bridges of different constructions may share a name.
    if (b.name.empty())
        return Usage("--name of a bridge must not be empty");
    if (c.BridgeIndex(b.name) >= 0)
        return Outcome::Refused("zelvin-cli: construction '" + c.name + "' already has a bridge named '" +
                                b.name + "'\n");
    if (options.bridgeFile) {
        // The user's own materials are optional: without a user data directory the path passed to
        // the lookup is empty.
        const std::string userLibrary = context.userDataDirectory.empty()
                                            ? std::string()
                                            : context.userDataDirectory + "UserMaterial.txt";
        // The model serves only to test that the file reads and has flanking sections. It is
        // dropped afterwards, and the project keeps just the relative path to the file.
        BridgeModel model;
        if (const FileStatus read = ReadBridgeFile(
                *options.bridgeFile,
                LoadBridgeLibraryLookup(context.dataDirectory + "Material.txt",
                                        context.dataDirectory + "MaterialFactors.txt", userLibrary),
                model);
            !read)
            return Outcome::Refused("zelvin-cli: " + read.message + "\n");
        if (model.flanking.empty())
            return Outcome::Refused("zelvin-cli: " + *options.bridgeFile +
                                    " gives no flanking sections (\"flanking\"), so it has no ψ\n");
        b.file = ProjectFile::RelativeSectionPath(path, *options.bridgeFile);
    } else {
        BridgeTemplateKind kind;
        // kind is needed only for this lookup; what gets stored is the key text, which BridgeLine
        // later looks up again to print the template's name.
        if (!BridgeTemplateFromKey(*options.bridgeTemplate, kind)) {
            std::string keys;
            // Builds the list for the message from the templates themselves, so a new template
            // shows up without a change here. The comma goes before each key but the first.
            for (BridgeTemplateKind k : AllBridgeTemplates())
                keys += (keys.empty() ? "" : ", ") + std::string(BridgeTemplateKey(k));
            return Usage("--template must be one of " + keys + ", not '" + *options.bridgeTemplate + "'");
        }
        b.templateKey = *options.bridgeTemplate;
        std::string why;
        // Parameters that were not given are parsed as empty text, so they go through the same
        // check as typed ones.
        if (!ParseBridgeTemplateParameters(options.parameters.value_or(""), b.parameters, why))
            return Outcome::Refused("zelvin-cli: " + why + "\n");
    }
    double amount = 0;
    // Either the per-area amount or the length has to be given: without perArea, length is
    // dereferenced untested. The same choice sets the limit, the message and the field that is
    // filled.
    const std::string& typed = options.perArea ? *options.perArea : *options.length;
    // The upper limit depends on the unit: "100.5" is refused as m per m² but accepted as a length
    // in m, which may go up to 1e7.
    if (!ParseNumber(typed, amount) || amount <= 0 || amount > (options.perArea ? 100 : 1e7))
        return Usage(std::string(options.perArea ? "--per-area must be m per m² above 0 and at most 100"
                                                 : "--length must be a number of m above 0") +
                     ", not '" + typed + "'");
    (options.perArea ? b.lengthPerArea : b.length) = amount;
    // The bridge joins the local copy of the construction only. It reaches the project when
    // SetConstruction accepts that copy.
    c.bridges.push_back(std::move(b));
    std::string message;
    if (!session.SetConstruction(i, c, message))
        return Outcome::Refused("zelvin-cli: " + path + ": " + message + "\n");
    return Written(path, session.project(), options.json, "bridge added:");
}

// Removes by name, with the bridge in positional[3] after the project and the construction. The
// erase is done on a copy of the construction, which SetConstruction then puts back at the same
// index.
Outcome RunBridgeRemove(const CliOptions& options) {
    const std::string& path = options.positional[1];
    ProjectSession session;
    int i = -1;
    if (std::optional<Outcome> refused = OpenConstruction(options, session, i))
        return *refused;
    ProjectConstruction c = session.project().constructions[static_cast<std::size_t>(i)];
    const int k = c.BridgeIndex(options.positional[3]);
    if (k < 0)
        return Outcome::Refused("zelvin-cli: construction '" + c.name + "' has no bridge named '" +
                                options.positional[3] + "'\n");
    c.bridges.erase(c.bridges.begin() + k);
    std::string message;
    if (!session.SetConstruction(i, c, message))
        return Outcome::Refused("zelvin-cli: " + path + ": " + message + "\n");
    return Written(path, session.project(), options.json, "bridge removed:");
}

// How a bridge is listed: its name, where ψ comes from and its length per area.
std::string BridgeLine(const ProjectConstruction& c, const ProjectBridge& b) {
    // The starting value is only a placeholder. The name is printed solely in the branch where
    // BridgeTemplateFromKey has succeeded and set kind.
    BridgeTemplateKind kind = BridgeTemplateKind::SlabEdge;
    std::string line = b.name + "  " +
                       (b.file.empty() && BridgeTemplateFromKey(b.templateKey, kind)
                            ? std::string("模板 ") + BridgeTemplateName(kind)
                            : "文件 " + b.file);
    // May be empty, in which case the line shows a dash for l/A. The total length is printed only
    // for a bridge that was entered with one.
    const std::optional<double> perArea = c.LengthPerArea(b);
    if (b.length)
        line += "  l = " + Fixed(*b.length, 2) + " m";
    line += "  l/A = " + (perArea ? Fixed(*perArea, 3) + " m/m²" : std::string("—"));
    return line;
}

// Joins the names in stored order with "、" between them; a construction without orientations is
// shown as a dash, so the column is never blank.
std::string OrientationList(const ProjectConstruction& c) {
    std::string list;
    for (int o : c.orientations) {
        if (!list.empty())
            list += "、";
        list += OrientationName(o);
    }
    return list.empty() ? "—" : list;
}

Outcome RunShow(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[1];
    Project p;
    if (const FileStatus s = ProjectFile::Read(path, p); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    EnvelopeCheck check;
    std::string error;
    if (!LoadEnvelopeCheck(context, check, error))
        return Outcome::Refused(error);
    const EnvelopeContext ec = ContextOf(check, p, path);
    // The listing prints just K and D, so all four flags are off. CheckProject passes a default
    // CheckSelection instead.
    CheckSelection none{false, false, false, false};

    ListedProject listed{p, ec.zone, {}};
    // Sized in advance because each entry.result below points into this vector. Growing it with
    // push_back could move the elements and leave the earlier pointers dangling, and it has to
    // live until listed has been turned into JSON.
    std::vector<ConstructionResult> results(p.constructions.size());
    std::string text = "工程：" + p.name + "\n城市：" + p.city + "    气候区：" +
                       (ec.zone.empty() ? "未知" : ec.zone) + "    " + BuildingName(p.building) +
                       (p.storeys ? "    " + std::to_string(*p.storeys) + " 层" : std::string()) +
                       (p.shapeFactor ? "    体形系数 " + Fixed(*p.shapeFactor, 2) : std::string()) + "\n";
    for (std::size_t i = 0; i < p.constructions.size(); ++i) {
        const ProjectConstruction& c = p.constructions[i];
        ListedConstruction entry{c, nullptr, {}};
        CliCase doc(context.dataDirectory);
        std::string line =
            c.name + "  " + KindName(c.kind) + "  朝向 " + OrientationList(c) + "  " + c.section;
        // A section that does not open does not stop the listing: its entry keeps a null result
        // and carries the refusal for the JSON, while the text line shows a short remark.
        if (doc.Open(ProjectFile::SectionPath(path, c))) {
            // The assignment yields the element itself, so r refers to the stored result and not
            // to a temporary. Its address stays valid after this loop pass, which the next line
            // relies on.
            const ConstructionResult& r = results[i] =
                check.Check({&doc.field(), &doc.doc().companion()}, c, ec, none);
            entry.result = &r;
            // A result that is not ok has no figures worth printing, so its error text takes the
            // place of K and D.
            line += r.ok ? "  K = " + Fixed(r.K, 3) + "  D = " + Fixed(r.D, 2) : "  " + r.error;
        } else {
            entry.openRefusal = doc.refusal();
            line += "  （构造文件无法打开）";
        }
        if (c.limit)
            line += "  限值（用户输入）" + Fixed(c.limit->value, 3);
        if (c.area)
            line += "  面积 " + Fixed(*c.area, 2) + " m²";
        for (const ProjectBridge& b : c.bridges)
            line += "\n    热桥 " + BridgeLine(c, b);
        listed.constructions.push_back(std::move(entry));
        text += line + "\n";
    }
    Outcome o;
    if (options.json) {
        Json j;
        j["file"] = path;
        AppendJson(j, Json(listed));
        o.out = JsonText(j);
    } else {
        o.out = text;
    }
    return o;
}

} // namespace

bool CheckProject(const std::string& path, const CliContext& context, ProjectCheckRun& run,
                  std::string& refusal) {
    // These references write straight into the caller's run. If the project reads but the check
    // data does not load, the function returns false with run.project already filled and the zone
    // and results untouched.
    Project& project = run.project;
    std::vector<ConstructionResult>& results = run.results;
    if (const FileStatus s = ProjectFile::Read(path, project); !s) {
        refusal = "zelvin-cli: " + s.message + "\n";
        return false;
    }
    EnvelopeCheck check;
    if (!LoadEnvelopeCheck(context, check, refusal))
        return false;
    const EnvelopeContext ec = ContextOf(check, project, path);
    run.zone = ec.zone;
    run.zoneNote = check.ZoneNote(project.city, project.zone);
    // Lets a caller use the same run again without keeping rows from an earlier check.
    results.clear();
    for (const ProjectConstruction& c : project.constructions) {
        CliCase doc(context.dataDirectory);
        if (!doc.Open(ProjectFile::SectionPath(path, c))) {
            // Only the name, kind and reason are set; the other members keep their defaults.
            // Adding the row and going on keeps one result per construction, in project order, and
            // one bad section does not hide the rest.
            ConstructionResult r;
            r.name = c.name;
            r.kind = c.kind;
            r.error = doc.refusal();
            results.push_back(std::move(r));
            continue;
        }
        results.push_back(check.Check({&doc.field(), &doc.doc().companion()}, c, ec, CheckSelection{}));
    }
    return true;
}

std::string ProjectCheckText(const ProjectCheckRun& run) {
    const Project& p = run.project;
    const std::vector<ConstructionResult>& results = run.results;
    std::string text = "工程：" + p.name + "    城市：" + p.city + "    " + BuildingName(p.building) + "\n" +
                       run.zoneNote + "\n\n";
    // Starts false for a project without constructions, so an empty project is reported as 不满足 and
    // not as passed for want of a failure.
    bool passed = !results.empty();
    for (const ConstructionResult& r : results) {
        text += r.name + "（" + KindName(r.kind) + "）";
        // K and D, K_m and the error are tested separately, so a construction can show its figures
        // and still carry an error line.
        if (r.ok)
            text += "  K = " + Fixed(r.K, 3) + " W/(m²·K)  D = " + Fixed(r.D, 2);
        if (r.Km)
            text += "  K_m = " + Fixed(*r.Km, 3) + " W/(m²·K)";
        text += "\n";
        if (!r.error.empty())
            text += "  " + r.error + "\n";
        for (const ConstructionBridge& b : r.bridges) {
            text += "  热桥 " + b.name + "（" + b.source + "）";
            // Both factors must be known before the product is formed. It is taken from the
            // unrounded values, so it can differ from the product of the printed ones: ψ = 0.1236
            // and l/A = 2 print as 0.124 and 2.000, but the product prints as 0.247, not 0.248.
            if (b.figures.psi && b.lengthPerArea)
                text += "  ψ = " + Fixed(*b.figures.psi, 3) +
                        " W/(m·K)  l/A = " + Fixed(*b.lengthPerArea, 3) +
                        " m/m²  ψ·l/A = " + Fixed(*b.figures.psi * *b.lengthPerArea, 3) + " W/(m²·K)";
            // An error takes precedence: the remark that the grid did not converge appears only
            // for a bridge without one.
            if (!b.error.empty())
                text += "  " + b.error;
            else if (!b.figures.converged)
                text += "  （网格加密至上限仍未收敛）";
            text += "\n";
        }
        for (const CheckRow& row : r.checks) {
            text += "  " + CheckRowLabel(row) + "  " + row.text + "  裕量 " + CheckRowMargin(row) + "  " +
                    (row.passed ? "满足" : "不满足") + "\n";
            // The source of the limit, the cross-check and the basis of the value are optional,
            // and each gets an indented line under its row only when it has text.
            if (!row.limitSource.empty())
                text += "    " + row.limitSource + "\n";
            if (!row.crossCheck.empty())
                text += "    " + row.crossCheck + "\n";
            if (!row.valueBasis.empty())
                text += "    " + row.valueBasis + "\n";
        }
        for (const std::string& note : r.notes)
            text += "  " + note + "\n";
        // Uses the construction's own verdict and does not recompute it from the rows. One false
        // is enough to make the conclusion false, whatever follows.
        passed = passed && r.passed;
    }
    text += std::string("\n结论：") + (passed ? "全部满足" : "不满足") + "\n";
    return text;
}

// Dispatches on the first positional word, which has to be present. Any word not matched by a
// branch falls through to the check at the end, so a new subcommand needs its own branch above
// that point.
Outcome RunProjectCommand(const CliOptions& options, const CliContext& context) {
    const std::string& sub = options.positional[0];
    if (sub == "new")
        return RunNew(options, context);
    if (sub == "add")
        return RunAdd(options, context);
    if (sub == "set")
        return RunSet(options, context);
    if (sub == "edit")
        return RunEdit(options);
    if (sub == "remove")
        return RunRemove(options);
    if (sub == "show")
        return RunShow(options, context);
    if (sub == "export")
        return RunProjectExport(options, context);
    if (sub == "bridge-add")
        return RunBridgeAdd(options, context);
    if (sub == "bridge-remove")
        return RunBridgeRemove(options);
    // check
    ProjectCheckRun run;
    std::string refusal;
    if (!CheckProject(options.positional[1], context, run, refusal))
        return Outcome::Refused(refusal);
    Outcome o;
    // Checks that are not met are a normal result, not a refusal: they are reported in the output,
    // and the exit code keeps the default of Outcome.
    o.out = options.json ? JsonText(Json(run)) : ProjectCheckText(run);
    return o;
}

} // namespace zelvin
