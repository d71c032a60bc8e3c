#pragma once
#include "ui/dialogs/FormDialog.h"

namespace zelvin {

class HarmonicForm;

// Harmonic order (dialog 144, caption "谐波阶数"): one integer box, 0..50, checked on every
// keystroke.
class HarmonicDialog : public FormDialog {
    Q_OBJECT
  public:
    HarmonicDialog(HarmonicForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally; true on OK (the form holds the order), false on Cancel.
    static bool Run(HarmonicForm& form, QWidget* parent = nullptr);

  private:
    HarmonicForm& form_;
};

} // namespace zelvin
