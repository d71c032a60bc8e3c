// zelvin-cli project: a building's envelope in one file, its constructions each a .zld beside
// it, checked together. None of these commands draws.
#include "cli/Commands.h"
#include "cli/EnvelopeJson.h"
#include "cli/ProjectCheckRun.h"

#include "document/EnvelopeCheck.h"
#include "document/ProjectSession.h"
#include "document/data/CityLookup.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/ProjectFile.h"
#include "platform/Gbk.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zelvin {

namespace {

Outcome Usage(const std::string& why) {
    Outcome o;
    o.exitCode = 2;
    o.err = "zelvin-cli: " + why + "\n\n" + HelpText("project");
    return o;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string Fixed(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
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

Outcome Saved(const std::string& path, const Project& project, bool json, const char* what) {
    if (const FileStatus s = ProjectFile::Write(path, project); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    return Written(path, project, json, what);
}

EnvelopeContext ContextOf(const EnvelopeCheck& check, const Project& p) {
    EnvelopeContext c;
    c.city = p.city;
    c.zone = check.ZoneFor(p.city, p.zone);
    c.building = p.building;
    c.storeys = p.storeys;
    c.shapeFactor = p.shapeFactor;
    return c;
}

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
    const DataFileStatus status = LoadClimateDatabase(context.dataDirectory + "Solar.bin", climate);
    if (status.missing()) {
        refusal = status.message + "\n";
        return false;
    }
    const int found = FindCity(climate, typed);
    if (found < 0) {
        refusal =
            "zelvin-cli: no city '" + typed + "' in the climate database (zelvin-cli cities lists them)\n";
        return false;
    }
    const ClimateCity& c = climate.cities[static_cast<std::size_t>(found)];
    city = GbkToUtf8(FieldText(c.name, sizeof c.name));
    return true;
}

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
    if (!ConstructionFromOptions(options, StoredIndoorWord(c.field()) == "ac" ? 0 : 1, construction, why))
        return Usage(why);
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
    for (auto [typed, field] : {std::pair{&f.site, &p.site}, std::pair{&f.organisation, &p.organisation},
                                std::pair{&f.designer, &p.designer}, std::pair{&f.checker, &p.checker},
                                std::pair{&f.reviewer, &p.reviewer}, std::pair{&f.date, &p.date}})
        if (*typed)
            *field = **typed;
    std::string message;
    if (!session.SetFields(p, message))
        return Outcome::Refused("zelvin-cli: " + path + ": " + message + "\n");
    return Written(path, session.project(), options.json, "project written:");
}

// Changes a construction's name, kind, orientations or indoor condition. A kind changed without
// --orientations takes the new kind's default orientations (a roof's cannot be a wall's).
Outcome RunEdit(const CliOptions& options) {
    const std::string& path = options.positional[1];
    ProjectSession session;
    if (const FileStatus s = session.Open(path); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    const int i = session.project().IndexOf(options.positional[2]);
    if (i < 0)
        return Outcome::Refused("zelvin-cli: the project has no construction named '" +
                                options.positional[2] + "'\n");
    ProjectConstruction c = session.project().constructions[static_cast<std::size_t>(i)];
    if (options.rename)
        c.name = *options.rename;
    if (options.kind) {
        const std::optional<ConstructionKind> kind = KindFromWord(*options.kind);
        if (!kind)
            return Usage("--kind must be one of " + KindWordList() + ", not '" + *options.kind + "'");
        if (*kind != c.kind && !options.orientations)
            c.orientations = DefaultOrientations(*kind);
        c.kind = *kind;
    }
    if (options.orientations) {
        std::string why;
        if (!OrientationsFromList(*options.orientations, c.orientations, why))
            return Usage(why);
    }
    if (options.run.indoorCondition)
        c.indoorCondition = *options.run.indoorCondition;
    std::string message;
    if (!session.SetConstruction(i, c, message))
        return Outcome::Refused("zelvin-cli: " + path + ": " + message + "\n");
    return Written(path, session.project(), options.json, "construction changed:");
}

Outcome RunRemove(const CliOptions& options) {
    const std::string& path = options.positional[1];
    Project p;
    if (const FileStatus s = ProjectFile::Read(path, p); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    const int i = p.IndexOf(options.positional[2]);
    if (i < 0)
        return Outcome::Refused("zelvin-cli: the project has no construction named '" +
                                options.positional[2] + "'\n");
    p.constructions.erase(p.constructions.begin() + i);
    return Saved(path, p, options.json, "construction removed:");
}

Json ProjectFieldsJson(const Project& p) {
    Json j;
    j["name"] = p.name;
    j["site"] = p.site;
    j["organisation"] = p.organisation;
    j["designer"] = p.designer;
    j["checker"] = p.checker;
    j["reviewer"] = p.reviewer;
    j["date"] = p.date;
    return j;
}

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
    const EnvelopeContext ec = ContextOf(check, p);
    CheckSelection none{false, false, false, false};

    Json list = Json::array();
    std::string text = "工程：" + p.name + "\n城市：" + p.city + "    气候区：" +
                       (ec.zone.empty() ? "未知" : ec.zone) + "    " + BuildingName(p.building) +
                       (p.storeys ? "    " + std::to_string(*p.storeys) + " 层" : std::string()) +
                       (p.shapeFactor ? "    体形系数 " + Fixed(*p.shapeFactor, 2) : std::string()) + "\n";
    for (const ProjectConstruction& c : p.constructions) {
        Json j;
        j["name"] = c.name;
        j["kind"] = KindWord(c.kind);
        Json orientations = Json::array();
        for (int o : c.orientations)
            orientations.push_back(OrientationKey(o));
        j["orientations"] = std::move(orientations);
        j["indoor"] = c.indoorCondition == 0 ? "ac" : "natural";
        j["section"] = c.section;
        CliCase doc(context.dataDirectory);
        std::string line =
            c.name + "  " + KindName(c.kind) + "  朝向 " + OrientationList(c) + "  " + c.section;
        if (doc.Open(ProjectFile::SectionPath(path, c))) {
            const ConstructionResult r = check.Check({&doc.field(), &doc.doc().companion()}, c, ec, none);
            j["K"] = r.ok ? Number(r.K) : Json(nullptr);
            j["D"] = r.ok ? Number(r.D) : Json(nullptr);
            j["error"] = r.ok ? Json(nullptr) : Json(r.error);
            line += r.ok ? "  K = " + Fixed(r.K, 3) + "  D = " + Fixed(r.D, 2) : "  " + r.error;
        } else {
            j["K"] = nullptr;
            j["D"] = nullptr;
            j["error"] = doc.refusal();
            line += "  （构造文件无法打开）";
        }
        if (c.limit) {
            j["limit"] = {{"value", Number(c.limit->value)}, {"note", c.limit->note}};
            line += "  限值（用户输入）" + Fixed(c.limit->value, 3);
        }
        list.push_back(std::move(j));
        text += line + "\n";
    }
    Outcome o;
    if (options.json) {
        Json j;
        j["file"] = path;
        j["project"] = ProjectFieldsJson(p);
        j["city"] = p.city;
        j["zone"] = ec.zone.empty() ? Json(nullptr) : Json(ec.zone);
        j["building"] = BuildingWord(p.building);
        j["storeys"] = p.storeys ? Json(*p.storeys) : Json(nullptr);
        j["shapeFactor"] = p.shapeFactor ? Number(*p.shapeFactor) : Json(nullptr);
        j["constructions"] = std::move(list);
        o.out = JsonText(j);
    } else {
        o.out = text;
    }
    return o;
}

} // namespace

Json ProjectCheckJson(const ProjectCheckRun& run) {
    const std::vector<ConstructionResult>& results = run.results;
    Json j;
    j["zone"] = run.zone.empty() ? Json(nullptr) : Json(run.zone);
    j["zoneNote"] = run.zoneNote;
    bool passed = !results.empty();
    Json list = Json::array();
    for (const ConstructionResult& r : results) {
        Json c;
        c["name"] = r.name;
        c["kind"] = KindWord(r.kind);
        c["K"] = r.ok ? Number(r.K) : Json(nullptr);
        c["D"] = r.ok ? Number(r.D) : Json(nullptr);
        c["passed"] = r.passed;
        if (!r.error.empty())
            c["error"] = r.error;
        c["checks"] = CheckRowsJson(r);
        if (!r.notes.empty())
            c["notes"] = r.notes;
        passed = passed && r.passed;
        list.push_back(std::move(c));
    }
    j["passed"] = passed;
    j["constructions"] = std::move(list);
    return j;
}

bool CheckProject(const std::string& path, const CliContext& context, ProjectCheckRun& run,
                  std::string& refusal) {
    Project& project = run.project;
    std::vector<ConstructionResult>& results = run.results;
    if (const FileStatus s = ProjectFile::Read(path, project); !s) {
        refusal = "zelvin-cli: " + s.message + "\n";
        return false;
    }
    EnvelopeCheck check;
    if (!LoadEnvelopeCheck(context, check, refusal))
        return false;
    const EnvelopeContext ec = ContextOf(check, project);
    run.zone = ec.zone;
    run.zoneNote = check.ZoneNote(project.city, project.zone);
    results.clear();
    for (const ProjectConstruction& c : project.constructions) {
        CliCase doc(context.dataDirectory);
        if (!doc.Open(ProjectFile::SectionPath(path, c))) {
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
    bool passed = !results.empty();
    for (const ConstructionResult& r : results) {
        text += r.name + "（" + KindName(r.kind) + "）";
        if (r.ok)
            text += "  K = " + Fixed(r.K, 3) + " W/(m²·K)  D = " + Fixed(r.D, 2);
        text += "\n";
        if (!r.error.empty())
            text += "  " + r.error + "\n";
        for (const CheckRow& row : r.checks) {
            text += "  " + CheckRowLabel(row) + "  " + row.text + "  裕量 " + CheckRowMargin(row) + "  " +
                    (row.passed ? "满足" : "不满足") + "\n";
            if (!row.limitSource.empty())
                text += "    " + row.limitSource + "\n";
            if (!row.crossCheck.empty())
                text += "    " + row.crossCheck + "\n";
        }
        for (const std::string& note : r.notes)
            text += "  " + note + "\n";
        passed = passed && r.passed;
    }
    text += std::string("\n结论：") + (passed ? "全部满足" : "不满足") + "\n";
    return text;
}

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
    // check
    ProjectCheckRun run;
    std::string refusal;
    if (!CheckProject(options.positional[1], context, run, refusal))
        return Outcome::Refused(refusal);
    Outcome o;
    o.out = options.json ? JsonText(ProjectCheckJson(run)) : ProjectCheckText(run);
    return o;
}

} // namespace zelvin
