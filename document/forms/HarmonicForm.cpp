#include "document/forms/HarmonicForm.h"

namespace zelvin {

HarmonicForm::HarmonicForm() {
    BindInt(controls.order, order, false, 0, kMaxOrder);
}

void HarmonicForm::OnControlChanged(FormControl control) {
    if (control == controls.order)
        ReadAllFields();
}

bool HarmonicForm::OnConfirm() {
    return ReadAllFields().ok;
}

} // namespace zelvin
