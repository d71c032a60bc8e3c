#pragma once
// The smallest thickness of one layer that passes every check of a construction for every
// orientation it faces. Every step up to the maximum is checked: a thicker layer need not
// pass (the summer limit changes at D = 2.5), so where the result flips is reported too.
#include "document/EnvelopeCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

class CZelvinDoc;

struct ThicknessSearchSettings {
    double stepMm = 10; // the boards on the market
    double maxMm = 300;
};

// The largest number of steps one search takes.
inline constexpr int kMaxThicknessSteps = 500;

// A positive finite number (a length in mm, a factor) as typed.
bool ParseSearchLength(std::string_view text, double& out);
// The step is positive, the maximum at least one step, and the steps not too many.
bool SearchStepsFit(const ThicknessSearchSettings& settings, std::string& why);

struct ThicknessStep {
    double thicknessMm = 0;
    ConstructionResult result;
};

// Between two neighbouring steps the verdict changes: to `passed` at `toMm`.
struct ThicknessFlip {
    double fromMm = 0, toMm = 0;
    bool passed = false;
};

struct ThicknessSearch {
    bool ok = false;
    std::string error;
    std::optional<double> thicknessMm; // the smallest step that passes; empty when none does
    std::vector<ThicknessStep> steps;
    std::vector<ThicknessFlip> flips;
};

// Checks layer `slot` (stored order, 0 on the room side) of the document at every step, the
// thickness set as the layer table sets it (the layers outside moving along), on copies: the
// document is not changed.
ThicknessSearch SearchLayerThickness(const CZelvinDoc& doc, int slot, const ThicknessSearchSettings& settings,
                                     const EnvelopeCheck& check, const ProjectConstruction& construction,
                                     const EnvelopeContext& context, CheckSelection selection, int jobs = 0);

// Gives layer `slot` the thickness as one document edit, as typed into the layer table.
bool ApplyLayerThickness(CZelvinDoc& doc, int slot, double thicknessMm);

// "60" for 60 mm: the text the thickness box is given.
std::string ThicknessText(double thicknessMm);

// The table of thickness against each check's margin, the thickness found and the flips.
std::string ThicknessSearchText(const ThicknessSearch& search);

} // namespace zelvin
