#pragma once
#include "ui/dialogs/FormDialog.h"

class QLineEdit;
class QListWidget;

namespace zelvin {

class BoundaryForm;

// Boundary conditions (dialog 135, caption "边界条件"): the hourly design day, city,
// orientation, indoor condition, surface coefficients and absorptance.
class BoundaryDialog : public FormDialog {
    Q_OBJECT
  public:
    BoundaryDialog(BoundaryForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally; true on "确认" (the form holds the values read back), false on
    // "取消" or closing the window.
    static bool Run(BoundaryForm& form, QWidget* parent = nullptr);

    QListWidget* cityList() const { return cities_; }
    QLineEdit* cityFilter() const { return cityFilter_; }

  private:
    BoundaryForm& form_;
    QListWidget* cities_;
    QLineEdit* cityFilter_ = nullptr;
};

} // namespace zelvin
