#pragma once
#include <QDialog>

namespace zelvin {

class FormBinder;
class LayerForm;

// Layer properties (dialog 130): one layer's extent and divisions, its material read-only.
// Ends with LayerForm::kModify (1), kKeep (2, also when closed) or kDelete (1013).
class LayerDialog : public QDialog {
    Q_OBJECT
  public:
    LayerDialog(LayerForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally on the form; returns 1, 2 or 1013.
    static int Run(LayerForm& form, QWidget* parent = nullptr);

    void accept() override; // "修        改": only when every box reads
    void reject() override; // "保持原样", Escape, closing the window

  private:
    LayerForm& form_;
    FormBinder* binder_;
};

} // namespace zelvin
