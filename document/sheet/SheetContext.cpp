#include "document/sheet/SheetContext.h"

#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"
#include "document/WinterCheck.h"
#include "document/sheet/SheetText.h"
#include "engine/TempField.h"
#include "platform/Messages.h"

#include <cmath>
#include <cstring>

namespace zelvin {

SheetContext::SheetContext(const SheetInputs& inputs) : inputs_(inputs) {
    const CZelvinDoc& doc = *inputs_.doc;
    field_ = std::make_shared<TempField>(doc.field());
    const TempField& f = *field_;
    if (inputs_.checks.condensation) {
        // μ as the internal condensation check takes them, for the layer table.
        auto vapour = std::make_shared<VapourPermeabilityTable>();
        LoadVapourPermeabilities(doc.state().dataDirectory, doc.state().userLibraryPath, *vapour);
        vapour_ = vapour;
    }
    section_ = MakeDesignSection(doc, vapour_.get());

    // The indices need positive finite thicknesses, conductivities and coefficients; anything
    // else is shown as not computable rather than divided by.
    {
        ScopedMessageRecorder quiet; // the validation's own message is not for the sheet
        sectionUsable_ = f.ValidateForCalculation() == 1;
    }
    indices_ = ComputeSteadyIndices(f, section_);

    if (f.fieldComputed == 1 && sectionUsable_) {
        // The run's own result when it describes the stored day, else the same formed afresh.
        RunResult result = doc.lastRun.accepted
                               ? doc.lastRun
                               : ResultOfComputedDay(f, doc.airConditionedRoom, doc.verdictCityName);
        if (result.accepted && !result.verdict.orientationError)
            result_ = std::move(result);
        HarmonicCheckFigures figures;
        ScopedMessageRecorder quiet;
        auto scratch = std::make_unique<TempField>(f); // too large for the stack
        if (ComputeHarmonicCheck(*scratch, section_, figures) == 1)
            harmonic_ = figures;
    }
}

std::shared_ptr<TempField> SheetContext::fieldCopy() const {
    return std::make_shared<TempField>(*field_);
}

std::string SheetContext::cityName() const {
    if (inputs_.doc->field().cityIndex < 0)
        return {};
    return inputs_.doc->cityName;
}

std::string SheetContext::siteName() const {
    return inputs_.project.site.empty() ? cityName() : inputs_.project.site;
}

std::string SheetContext::component() const {
    if (!inputs_.project.component.empty())
        return inputs_.project.component;
    const int d = field_->SunDirection;
    if (d == 4)
        return "屋面";
    if (d >= 0 && d < 4)
        return SheetOrientationWord(d) + "向外墙";
    return "围护结构";
}

std::string SheetContext::date() const {
    return inputs_.project.date.empty() ? inputs_.today : inputs_.project.date;
}

} // namespace zelvin
