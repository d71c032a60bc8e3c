#pragma once
// The checks of one construction of a building's envelope, for each orientation it faces:
// summer heat insulation (the design day's run), winter insulation, surface and internal
// condensation, and the energy code's limit of K (or of the insulation's R). The data they
// need is loaded once and shared; Check may run on several threads at once.
#include "document/ConstructionBridges.h"
#include "document/Project.h"
#include "document/WinterCheck.h"
#include "document/data/ClimateDatabase.h"
#include "document/data/ClimateZone.h"
#include "document/data/EnergyLimitTable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvin {

class TempField;

enum class CheckKind { Summer, Winter, Condensation, Energy };
const char* CheckWord(CheckKind check); // "summer", "winter", "condensation", "energy"
const char* CheckName(CheckKind check); // 夏季隔热, 冬季保温, 防结露, 节能限值

struct CheckRow;
// 夏季隔热（东）, 防结露（内表面）, …
std::string CheckRowLabel(const CheckRow& row);
// "+0.520" / "-0.100", or "—" without a margin.
std::string CheckRowMargin(const CheckRow& row);

struct CheckSelection {
    bool summer = true, winter = true, condensation = true, energy = true;
    bool operator==(const CheckSelection&) const = default;
};

struct CheckRow {
    CheckKind check = CheckKind::Summer;
    std::optional<int> orientation; // the summer check's
    std::string part;               // condensation: "surface" or "internal"
    bool passed = false;
    // The figure, the limit and the margin (positive: on the safe side): the summer check
    // θi,max ≤ limit; winter R ≥ R required; surface condensation θi ≥ td; internal
    // condensation H of the layers inside ≥ H required; energy K ≤ limit (R ≥ limit).
    std::optional<double> value, limit, margin;
    std::string text;        // one line for a reader (UTF-8)
    std::string limitSource; // energy: "限值来源：…"
    std::string confidence;  // energy: read, inferred, doubtful, typed
    std::string crossCheck;  // energy: the older table's figure for the same cell, when it has one
    std::string valueBasis;  // energy with bridges: why the figure is the mean K, and its clause
};

struct ConstructionResult {
    std::string name;
    ConstructionKind kind = ConstructionKind::Wall;
    bool ok = false;   // the section could be read and checked
    std::string error; // why not
    double K = 0, D = 0, R = 0;
    // The construction's bridges (when the energy check ran) and the mean K they give: none
    // without bridges or when one of them has no ψ.
    std::vector<ConstructionBridge> bridges;
    std::optional<double> Km;
    bool passed = false; // ok and every row passed
    std::vector<CheckRow> checks;
    std::vector<std::string> notes; // checks left out, and why
};

// What the project gives each construction.
struct EnvelopeContext {
    std::string city; // UTF-8
    std::string zone; // "2B"; empty: unknown
    BuildingType building = BuildingType::Residential;
    std::optional<int> storeys;
    std::optional<double> shapeFactor;
    std::string projectFolder; // where the bridge files are, ending with '/'
};

// A section to check: the model as the document holds it and its companion.
struct SectionInput {
    const TempField* model = nullptr;
    const nlohmann::json* companion = nullptr;
};

class EnvelopeCheck {
  public:
    // Reads Solar.bin, the winter tables and the limit tables of `dataDirectory` (ending with
    // '/'); `userLibraryPath` adds the vapour permeabilities of the user's library. False with
    // a message when a table the checks need is missing or unusable.
    bool Load(const std::string& dataDirectory, const std::string& userLibraryPath, std::string& error);

    // Every selected check of one section.
    ConstructionResult Check(const SectionInput& section, const ProjectConstruction& construction,
                             const EnvelopeContext& context, CheckSelection selection) const;
    // The same for many sections of one construction (the steps of a thickness search): the
    // summer runs of a section step together in the lanes of a vector, the sections are shared
    // among up to `jobs` threads (0: the machine's cores).
    std::vector<ConstructionResult> CheckMany(std::span<const SectionInput> sections,
                                              const ProjectConstruction& construction,
                                              const EnvelopeContext& context, CheckSelection selection,
                                              int jobs = 0) const;

    // The checks that apply to a kind.
    static CheckSelection Applicable(ConstructionKind kind);
    // The energy limit a construction is held to, or why there is none.
    struct EnergyLimit {
        std::optional<double> value;
        LimitQuantity quantity = LimitQuantity::K;
        std::string source, confidence, crossCheck, why;
    };
    EnergyLimit LimitFor(const ProjectConstruction& construction, const EnvelopeContext& context,
                         double D) const;

    // The city's climate zone from the shipped city table; nothing for a city it does not hold.
    std::optional<ClimateZone> ZoneOfCity(const std::string& cityUtf8) const;
    // The zone a project is checked in: the one typed, else the city's code ("" when unknown).
    std::string ZoneFor(const std::string& cityUtf8, const std::string& typed) const;
    // Where that zone comes from, for a reader: "用户输入", or the city's zone with its confidence.
    std::string ZoneNote(const std::string& cityUtf8, const std::string& typed) const;

    const ClimateDatabase* climate() const { return climate_.get(); }
    const WinterData& winter() const { return winter_; }
    const EnergyLimitTable& limits() const { return limits_; }
    // The figures of a bridge model, each model solved once for the life of the check (the
    // window checks the project after every edit).
    BridgeFigures SolveBridge(const BridgeModel& model) const;
    // The library's materials for the bridge files, read on first use.
    BridgeMaterialLookup BridgeMaterials() const;

  private:
    struct BridgeMemory;
    std::shared_ptr<BridgeMemory> bridgeMemory_;
    std::shared_ptr<const ClimateDatabase> climate_;
    WinterData winter_;
    EnergyLimitTable limits_, crossCheck_;
    CityClimateTable cities_;
};

} // namespace zelvin
