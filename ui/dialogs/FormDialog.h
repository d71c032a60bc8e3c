#pragma once
#include "ui/dialogs/DialogLayout.h"

#include <QDialog>

#include <functional>

namespace zelvin {

class DialogForm;
class FormBinder;

// A Qt dialog bound to a Qt-free form (document/forms/): it owns the binder between its
// widgets and the form, and its confirm button runs the form's confirm handler, which reads
// every field. On a refusal (the form has shown its message) the refused box gets the focus
// and the dialog stays open; otherwise the dialog closes as accepted.
class FormDialog : public QDialog {
    Q_OBJECT
  public:
    void accept() override;

  protected:
    FormDialog(DialogForm& form, std::function<bool()> confirm, QWidget* parent);

    FormBinder* binder_;

  private:
    std::function<bool()> confirm_;
};

// Runs a dialog of `form` modally, fitted to the screen; true when it closed as accepted.
template <class Dialog, class Form> bool RunFormDialog(Form& form, QWidget* parent) {
    Dialog dialog(form, parent);
    FitDialogToScreen(dialog);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zelvin
