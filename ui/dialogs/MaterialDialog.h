#pragma once
#include <QDialog>

class QTreeWidget;

namespace zelvin {

class FormBinder;
class MaterialForm;

// Material selection (dialog 132, caption "材料选择"): the seven recent materials as rows,
// one per layer colour, and the material library as a tree (1104) that fills the chosen row.
class MaterialDialog : public QDialog {
    Q_OBJECT
  public:
    MaterialDialog(MaterialForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally; true on "确定" (the form holds the rows), false on "取消" or
    // closing the window (the form's cancel has run).
    static bool Run(MaterialForm& form, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    QTreeWidget* tree() const { return tree_; }

  private:
    void fillTree();

    MaterialForm& form_;
    FormBinder* binder_;
    QTreeWidget* tree_;
};

} // namespace zelvin
