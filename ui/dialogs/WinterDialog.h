#pragma once
#include "ui/dialogs/FormDialog.h"

class QLineEdit;
class QListWidget;

namespace zelvin {

class WinterForm;

// Winter calculation conditions (caption "冬季计算条件"): city, indoor conditions, te, target,
// position, [dw], heating-period figures and the vapour permeability of each layer.
class WinterDialog : public FormDialog {
    Q_OBJECT
  public:
    WinterDialog(WinterForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally; true on "确认" (the companion holds the values), false on
    // "取消" or closing the window.
    static bool Run(WinterForm& form, QWidget* parent = nullptr);

    QListWidget* cityList() const { return cities_; }
    QLineEdit* cityFilter() const { return cityFilter_; }

  private:
    WinterForm& form_;
    QListWidget* cities_;
    QLineEdit* cityFilter_ = nullptr;
};

} // namespace zelvin
