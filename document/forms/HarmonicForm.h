#pragma once
#include "document/forms/DialogForm.h"

namespace zelvin {

// The harmonic-order dialog (caption "谐波阶数"): one integer box, controls.order, the order
// 0..50, checked again on every change (OnControlChanged(controls.order)). OnConfirm() for "OK"
// (close only when it returns true); Cancel closes without reading.
class HarmonicForm : public DialogForm {
  public:
    struct Controls {
        FormControl order;
    };
    Controls controls;
    static constexpr int kMaxOrder = 50;

    HarmonicForm();

    int order = 0;

    void OnControlChanged(FormControl control) override;
    bool OnConfirm();
};

} // namespace zelvin
