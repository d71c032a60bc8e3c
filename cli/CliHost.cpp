#include "cli/CliHost.h"

#include "document/data/CityLookup.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/HarmonicForm.h"

#include <string>

namespace zelvin {

namespace {

constexpr int kOrientationRadios[5] = {BoundaryForm::kEastRadio, BoundaryForm::kSouthRadio,
                                       BoundaryForm::kWestRadio, BoundaryForm::kNorthRadio,
                                       BoundaryForm::kHorizontalRadio};

} // namespace

bool CliHost::RunMaterialDialog(MaterialForm&) {
    refusal_ = "zelvin-cli: materials are not chosen interactively";
    return false;
}

int CliHost::RunLayerDialog(LayerForm&) {
    return 2; // keep the layer as it is
}

// The order typed into the box and confirmed, as the user would.
bool CliHost::RunHarmonicDialog(HarmonicForm& form) {
    refusal_.clear();
    if (!harmonicOrder_) {
        refusal_ = "zelvin-cli: no harmonic order given";
        return false;
    }
    form.OnInitDialog();
    form.ChangeControlText(HarmonicForm::kOrderBox, std::to_string(*harmonicOrder_));
    return form.OnConfirm();
}

// The dialog as the user would work it: the choices in the order city, orientation, indoor
// condition, then the typed coefficients, each through the form's own handler, and the
// confirm button last.
bool CliHost::RunBoundaryDialog(BoundaryForm& form) {
    refusal_.clear();
    boundaryConfirmed_ = false;
    form.OnInitDialog();
    if (choices_.city) {
        const int city = FindCity(form.climate(), *choices_.city);
        if (city < 0) {
            refusal_ = "zelvin-cli: no city '" + *choices_.city +
                       "' in the climate database (zelvin-cli cities lists them)";
            return false;
        }
        form.OnItemchangedCityList(city);
    }
    if (choices_.cityPosition) {
        if (*choices_.cityPosition < 0 || *choices_.cityPosition >= form.CityCount()) {
            refusal_ = "zelvin-cli: no city at position " + std::to_string(*choices_.cityPosition) +
                       " in the climate database";
            return false;
        }
        form.OnItemchangedCityList(*choices_.cityPosition);
    }
    if (choices_.orientation)
        form.ClickRadio(kOrientationRadios[*choices_.orientation]);
    if (choices_.indoorCondition) {
        form.ClickRadio(*choices_.indoorCondition == 0 ? BoundaryForm::kAirConditionedRadio
                                                       : BoundaryForm::kNaturalVentilationRadio);
        // Natural ventilation takes its indoor air from the chosen city; without one the dialog
        // keeps the condition it had, which must not pass for the one asked for.
        if (form.indoorCondition != *choices_.indoorCondition) {
            refusal_ =
                "zelvin-cli: natural ventilation follows the city's climate: choose a city with --city";
            return false;
        }
    }
    if (choices_.inner)
        form.ChangeControlText(BoundaryForm::kInnerCoefficientBox, *choices_.inner);
    if (choices_.outer)
        form.ChangeControlText(BoundaryForm::kOuterCoefficientBox, *choices_.outer);
    if (choices_.absorptance)
        form.ChangeControlText(BoundaryForm::kAbsorptanceBox, *choices_.absorptance);
    // A refused box has shown its message; the dialog would stay open, so this is a cancel.
    if (!form.OnConfirm())
        return false;
    boundaryConfirmed_ = true;
    return true;
}

} // namespace zelvin
