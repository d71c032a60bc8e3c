#include "cli/CliHost.h"

#include "document/forms/HarmonicForm.h"

#include <string>

namespace zelvin {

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
    form.ChangeControlText(form.controls.order, std::to_string(*harmonicOrder_));
    return form.OnConfirm();
}

bool CliHost::RunBoundaryDialog(BoundaryForm&) {
    refusal_ = "zelvin-cli: the boundary conditions are set from the run options";
    return false;
}

} // namespace zelvin
