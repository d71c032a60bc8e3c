#pragma once
// The calculation sheet of a whole project: a cover, the contents, the basis, the summary table
// of every construction and check, then each construction's own sections, numbered.
#include "document/EnvelopeCheck.h"
#include "document/Project.h"
#include "document/sheet/CalculationSheet.h"

#include <string>
#include <vector>

namespace zelvin {

struct ProjectSheetPart {
    const ConstructionResult* result = nullptr;
    // The construction's own sheet (its run for the orientation named), or none when its
    // section could not be calculated.
    const CalculationSheet* sheet = nullptr;
    std::string runNote; // which orientation the construction's sheet shows, and why
};

struct ProjectSheetInputs {
    const Project* project = nullptr;
    std::string zone, zoneNote;
    std::vector<ProjectSheetPart> parts;
    std::string programVersion;
    std::string today;         // printed when the project has no date
    std::string climateSource; // one sentence on the summer climate data
};

CalculationSheet BuildProjectSheet(const ProjectSheetInputs& inputs);

} // namespace zelvin
