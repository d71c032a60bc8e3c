#pragma once
#include "ui/dialogs/FormDialog.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace zelvin {

class MaterialForm;

// Material selection (dialog 132, caption "材料选择"): the seven recent materials as rows,
// one per layer colour with the correction factor a, λc = a·λ and whether the calculation uses
// λc, and the material library as a tree ("materialTree") with a filter above it that fills the chosen
// row, with the current material's figures, source and confidence under it; "添加到材料库"
// keeps the chosen row in the user's own library.
class MaterialDialog : public FormDialog {
    Q_OBJECT
  public:
    MaterialDialog(MaterialForm& form, QWidget* parent = nullptr);

    // Runs the dialog modally; true on "确定" (the form holds the rows), false on "取消" or
    // closing the window (the form's cancel has run).
    static bool Run(MaterialForm& form, QWidget* parent = nullptr);

    void reject() override;

    QTreeWidget* tree() const { return tree_; }
    QLineEdit* filter() const { return filter_; }
    QPushButton* addToLibraryButton() const { return addToLibrary_; }
    // The figures, source and confidence of the tree's current material.
    QPlainTextEdit* details() const { return details_; }
    QCheckBox* useCorrectionCheck(int row) const { return useChecks_.at(static_cast<std::size_t>(row)); }

  private:
    void fillTree();
    void sync();
    void applyFilter();

    MaterialForm& form_;
    QTreeWidget* tree_;
    QLineEdit* filter_ = nullptr;
    QPushButton* addToLibrary_ = nullptr;
    QLabel* correctionUse_ = nullptr;
    QPlainTextEdit* details_ = nullptr;
    std::vector<QCheckBox*> useChecks_;
};

} // namespace zelvin
