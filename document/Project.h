#pragma once
// A building's envelope as one piece of work: the project fields, the city, the building type
// and what the energy code's limits depend on, and the constructions, each a section in a
// .zld beside the project file with its kind, the orientations it faces and its indoor
// condition.
#include "document/BuildingType.h"
#include "document/ConstructionKind.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelvin {

// A limit the user typed for a construction instead of the table's (a local code, a stricter
// target): K for the kinds limited by K, R for those limited by R.
struct TypedLimit {
    double value = 0;
    std::string note; // where it comes from, shown with it

    bool operator==(const TypedLimit&) const = default;
};

// A thermal bridge of a construction: a bridge file, or a template made from the construction's
// own section, and how much of it there is per area of the construction (directly, or as a
// length over the construction's area). Its ψ enters the construction's mean K.
struct ProjectBridge {
    std::string name; // UTF-8, unique within the construction
    // Exactly one of the two: a *.zelvin-bridge.json relative to the project's folder, or the
    // key of a template (BridgeTemplateKey) with its parameters by key (the others default).
    std::string file;
    std::string templateKey;
    std::vector<std::pair<std::string, double>> parameters;
    // Exactly one of the two: m of bridge per m² of the construction, or m in the whole
    // construction (which then needs its area).
    std::optional<double> lengthPerArea;
    std::optional<double> length;

    bool operator==(const ProjectBridge&) const = default;
};

struct ProjectConstruction {
    std::string name; // UTF-8, unique within the project
    ConstructionKind kind = ConstructionKind::Wall;
    // SunDirection 0..3 (east, south, west, north) for the kinds that face the sun; a roof
    // faces 4 (roof) alone; the other kinds face none.
    std::vector<int> orientations;
    int indoorCondition = 1; // 0 air-conditioned, 1 natural ventilation
    std::string section;     // the .zld, relative to the project file's folder
    std::optional<TypedLimit> limit;
    std::optional<double> area; // m², the area the bridges' lengths are counted over
    std::vector<ProjectBridge> bridges;

    bool operator==(const ProjectConstruction&) const = default;
    // The bridge of that name, or -1.
    int BridgeIndex(const std::string& bridgeName) const;
    // m of bridge per m² of the construction: the length per area given, or the length over the
    // construction's area (none without an area).
    std::optional<double> LengthPerArea(const ProjectBridge& bridge) const;
};

struct Project {
    // The 工程信息 the sheet shows; a construction's own 构件名称 is its name.
    std::string name, site, organisation, designer, checker, reviewer, date;
    std::string city; // UTF-8, as the climate data names it
    // The climate zone typed for the project ("2B"); empty: the city's.
    std::string zone;
    BuildingType building = BuildingType::Residential;
    std::optional<int> storeys;
    std::optional<double> shapeFactor;
    std::vector<ProjectConstruction> constructions;
    // Keys of the file this version does not know, written back as they were.
    nlohmann::json unknown = nlohmann::json::object();

    bool operator==(const Project&) const = default;

    // The construction of that name, or null.
    const ProjectConstruction* Find(const std::string& constructionName) const;
    int IndexOf(const std::string& constructionName) const; // -1 when none
};

// Whether the construction's bridges can stand: unique names, and an area where a bridge gives
// its whole length. The refusal says why.
bool BridgesFit(const ProjectConstruction& construction, std::string& why);

// The orientations a kind faces when none are given: the four for a wall, the roof for a roof.
std::vector<int> DefaultOrientations(ConstructionKind kind);
// Whether `orientations` suits the kind (walls 0..3, each once; a roof {4}; others none).
// The refusal says why.
bool OrientationsFit(ConstructionKind kind, const std::vector<int>& orientations, std::string& why);
// 东, 南, 西, 北, 屋面.
const char* OrientationName(int sunDirection);
// The words the project file and zelvin-cli use: east, south, west, north, roof.
const char* OrientationKey(int sunDirection); // "?" outside 0..4
std::optional<int> OrientationFromKey(const std::string& word);

} // namespace zelvin
