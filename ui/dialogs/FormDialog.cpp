#include "ui/dialogs/FormDialog.h"

#include "ui/dialogs/FormBinder.h"

#include <utility>

namespace zelvin {

FormDialog::FormDialog(DialogForm& form, std::function<bool()> confirm, QWidget* parent)
    : QDialog(parent), binder_(new FormBinder(form, this)), confirm_(std::move(confirm)) {}

void FormDialog::accept() {
    if (!confirm_()) {
        binder_->focusRefusedControl();
        return;
    }
    QDialog::accept();
}

} // namespace zelvin
