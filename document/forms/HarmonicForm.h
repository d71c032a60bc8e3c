#pragma once
#include "document/forms/DialogForm.h"

namespace zelvin {

// The harmonic-order dialog (dialog 144, caption "谐波阶数"): one integer box 1105, the order
// 0..50, checked again on every change (OnControlChanged(1105)). OnConfirm() for "OK" (close
// only when it returns true); Cancel closes without reading.
class HarmonicForm : public DialogForm {
  public:
    static constexpr int kOrderBox = 1105;
    static constexpr int kMaxOrder = 50;

    HarmonicForm();

    int order = 0;

    void OnControlChanged(int id) override;
    bool OnConfirm();
};

} // namespace zelvin
