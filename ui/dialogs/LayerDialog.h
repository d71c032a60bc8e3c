#pragma once
#include "ui/dialogs/FormDialog.h"

namespace zelvin {

class LayerForm;

// Layer properties (dialog 130): one layer's extent and divisions, its material read-only.
// Ends with LayerForm::kModify (1), kKeep (2, also when closed) or kDelete (1013).
class LayerDialog : public FormDialog {
    Q_OBJECT
  public:
    LayerDialog(LayerForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally on the form; returns 1, 2 or 1013.
    static int Run(LayerForm& form, QWidget* parent = nullptr);

    void reject() override; // "保持原样", Escape, closing the window

  private:
    LayerForm& form_;
};

} // namespace zelvin
