#include "document/forms/HarmonicForm.h"

namespace zelvin {

HarmonicForm::HarmonicForm() {
    BindInt(kOrderBox, order, false, 0, kMaxOrder);
}

void HarmonicForm::OnControlChanged(int id) {
    if (id == kOrderBox)
        ReadAllFields();
}

bool HarmonicForm::OnConfirm() {
    return ReadAllFields().ok;
}

} // namespace zelvin
