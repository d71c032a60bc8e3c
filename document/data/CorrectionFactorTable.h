#pragma once
// The correction factor a of an insulation's conductivity by where it is used and the zone
// (GB 50176-2016 table B.2), with each cell's source and confidence.
#include "document/io/DataFileStatus.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// Where an insulation layer sits for the factor: outside the dense layers (室外) or inside (室内).
enum class FactorUse { External, Internal };

struct CorrectionFactorCell {
    std::string group;                  // the table's row, "挤塑聚苯板 (XPS)"
    std::vector<std::string> materials; // the library names of the group
    FactorUse use = FactorUse::External;
    std::string zone;             // the table's column: 严寒和寒冷, 夏热冬冷, 夏热冬暖 or 温和
    std::optional<double> factor; // empty: the public text lost the figure
    std::string confidence;       // read, inferred or doubtful
    std::string source;
};

class CorrectionFactorTable {
  public:
    static constexpr const char* kFileName = "correction-factors.csv";

    // Reads the table (lines starting with '#' are notes; the header line names the columns). A
    // line that cannot be read is left out and named in the status.
    DataFileStatus Read(std::istream& in);
    DataFileStatus Load(const std::string& path);

    // The cell of the material's group for the use in the city's first-level zone (严寒 and 寒冷
    // share a column); null for a material of no group or an unknown zone.
    const CorrectionFactorCell* Find(const std::string& materialUtf8, FactorUse use,
                                     const std::string& firstLevelZone) const;
    bool HasMaterial(const std::string& materialUtf8) const;
    bool empty() const { return cells_.empty(); }

  private:
    std::vector<CorrectionFactorCell> cells_;
};

// "外保温" / "内保温", and the companion's keys "external" / "internal".
const char* FactorUseText(FactorUse use);
const char* FactorUseKey(FactorUse use);

} // namespace zelvin
