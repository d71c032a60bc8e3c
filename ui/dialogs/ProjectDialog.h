#pragma once
#include "ui/dialogs/FormDialog.h"

namespace zelvin {

class ProjectForm;

// 工程信息: the eight project fields of the calculation sheet, label beside box, in a column.
class ProjectDialog : public FormDialog {
    Q_OBJECT
  public:
    ProjectDialog(ProjectForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally; true on 确定 (the form holds the fields), false on 取消.
    static bool Run(ProjectForm& form, QWidget* parent = nullptr);

  private:
    ProjectForm& form_;
};

} // namespace zelvin
