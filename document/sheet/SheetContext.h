#pragma once
#include "analysis/HarmonicCheck.h"
#include "document/sheet/SheetInputs.h"
#include "engine/DesignSection.h"
#include "engine/RunResult.h"
#include "engine/SteadyIndices.h"

#include <memory>
#include <optional>
#include <string>

namespace zelvin {

class TempField;
class VapourPermeabilityTable;

// What the sections of a sheet share, worked out once: the inputs, a copy of the model (the
// figures draw from it, so a sheet stays valid after the document changes), the steady
// indices of the design section and, for a computed document, the verdict and the harmonic-method figures.
class SheetContext {
  public:
    explicit SheetContext(const SheetInputs& inputs);

    const SheetInputs& inputs() const { return inputs_; }
    const TempField& field() const { return *field_; }
    // A copy of the model for one drawing (the chart code may write into what it draws from).
    std::shared_ptr<TempField> fieldCopy() const;

    // The design section every figure of the sheet is formed from (λc where a factor is in use).
    const DesignSection& section() const { return section_; }
    // The vapour permeabilities the internal condensation check reads (its μ are in section());
    // null when that check is not on the sheet.
    const VapourPermeabilityTable* vapour() const { return vapour_.get(); }
    const SteadyIndices& indices() const { return indices_; }
    bool sectionUsable() const { return sectionUsable_; } // layers that the indices can use
    bool computed() const { return result_.has_value(); }
    // The run's result (computed documents only).
    const RunResult& result() const { return *result_; }
    const Verdict& verdict() const { return result_->verdict; }
    const HarmonicCheckFigures* harmonic() const { return harmonic_ ? &*harmonic_ : nullptr; }

    std::string cityName() const;  // UTF-8; empty when no city was chosen
    std::string siteName() const;  // the project's 建设地点, else the city
    std::string component() const; // the project's 构件名称, else e.g. "西向外墙"
    std::string date() const;      // the project's date, else today

  private:
    SheetInputs inputs_;
    std::shared_ptr<const TempField> field_;
    DesignSection section_;
    std::shared_ptr<const VapourPermeabilityTable> vapour_;
    SteadyIndices indices_;
    bool sectionUsable_ = false;
    std::optional<RunResult> result_;
    std::optional<HarmonicCheckFigures> harmonic_;
};

} // namespace zelvin
