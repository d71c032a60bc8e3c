#pragma once
#include "document/sheet/ProjectFields.h"
#include "document/sheet/SheetChecks.h"

#include <memory>
#include <vector>

#include <string>

namespace zelvin {

class CZelvinDoc;
struct SheetBridge;

// What a calculation sheet is made from: the document (its model, results and the process
// state of its run) and what lies outside it.
struct SheetInputs {
    const CZelvinDoc* doc = nullptr;
    // The 工程信息; usually ProjectFields::From(doc->companion()), with any overrides.
    ProjectFields project;
    std::string programVersion; // e.g. "1.0"
    std::string today;          // the date printed when project.date is empty, e.g. "2026-12-31"
    // Where the climate database comes from, one sentence (see ClimateSourceText).
    std::string climateSource;
    // The checks the sheet includes and why (see SheetChecksOf).
    SheetChecks checks;
    // The thermal bridges the sheet lists, calculated (see LoadSheetBridges); none: no section.
    std::vector<std::shared_ptr<const SheetBridge>> bridges;
};

} // namespace zelvin
