#pragma once
// The energy code's limits for the opaque envelope (energy-limits-gb55015.csv beside the
// program, with the older public-building table energy-limits-gb50189.csv as a cross-check):
// every row with the table it comes from, its source and how sure the figure is.
#include "document/BuildingType.h"
#include "document/ConstructionKind.h"
#include "document/io/DataFileStatus.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// K is an upper bound (W/(m2·K)); R, of the insulation, a lower bound (m2·K/W).
enum class LimitQuantity { K, R };
// read: from a text of the code itself; inferred: two transcriptions agree; doubtful: one
// transcription only, or they disagree.
enum class LimitConfidence { Read, Inferred, Doubtful };
// What a table's columns are split by.
enum class LimitSplit { None, Storeys, ShapeFactor, D };

struct EnergyLimitRow {
    std::string code;  // "GB 55015-2021"
    std::string table; // "表3.1.8-4"
    BuildingType building = BuildingType::Residential;
    std::string zone;    // "2B"
    std::string element; // the table's own name of the part
    std::optional<ConstructionKind> kind;
    LimitQuantity quantity = LimitQuantity::K;
    LimitSplit split = LimitSplit::None;
    std::string condition;       // as the table writes it ("≤3层", "0.30<S≤0.50", "all")
    std::optional<double> above; // the split variable is greater than this
    std::optional<double> atMost;
    double value = 0;
    LimitConfidence confidence = LimitConfidence::Inferred;
    std::string agreement; // how the transcriptions compare
    std::string firstTranscription, secondTranscription;
    std::string source, note;

    // Whether `x` (storeys, shape factor or D) falls in the row's column.
    bool Covers(double x) const;
};

struct EnergyLimitQuery {
    std::string zone; // "2B"
    BuildingType building = BuildingType::Residential;
    ConstructionKind kind = ConstructionKind::Wall;
    std::optional<int> storeys;
    std::optional<double> shapeFactor;
    double D = 0; // the construction's thermal inertia
};

struct EnergyLimitMatch {
    const EnergyLimitRow* row = nullptr;
    std::string message; // why there is none (UTF-8)
};

class EnergyLimitTable {
  public:
    static constexpr const char* kFileName = "energy-limits-gb55015.csv";
    static constexpr const char* kCrossCheckFileName = "energy-limits-gb50189.csv";

    // Reads a table with a header line naming its columns (code, table, building_class, zone,
    // element_cn, quantity, split_by, condition, value, confidence; moosas, lbt, agreement,
    // source, note when present). A row that does not read is left out and makes the status
    // `damaged`, naming its line; `fileName` names the file in that message.
    DataFileStatus Read(std::istream& in, const std::string& fileName);
    DataFileStatus Load(const std::string& path);

    const std::vector<EnergyLimitRow>& rows() const { return rows_; }
    // The row for the query, or why there is none.
    EnergyLimitMatch Find(const EnergyLimitQuery& query) const;

  private:
    std::vector<EnergyLimitRow> rows_;
};

// "限值来源：GB 55015-2021 表3.1.8-5 居住建筑 2B 外墙（>3层） K≤0.45（转录，未与规范原文核对）", with what
// makes a doubtful cell doubtful after it.
std::string LimitSourceText(const EnergyLimitRow& row);
// "K≤0.45" or "R≥1.5".
std::string LimitFigureText(const EnergyLimitRow& row);
const char* ConfidenceWord(LimitConfidence confidence); // "read", "inferred", "doubtful"

} // namespace zelvin
