#pragma once
#include "document/LayerThicknessSearch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zelvin {

class CZelvinDoc;

// 求满足要求的最小厚度: the thickness of one layer against each check's margin, every step up
// to the maximum, the smallest that passes marked; 应用 gives the layer the chosen row's
// thickness as one edit of the document (one undo step).
class SizeDialog : public QDialog {
    Q_OBJECT
  public:
    SizeDialog(CZelvinDoc& doc, int slot, ProjectConstruction construction, EnvelopeContext context,
               CheckSelection selection, const EnvelopeCheck& check, const QString& note,
               QWidget* parent = nullptr);

    QLineEdit* stepBox() const { return step_; }
    QLineEdit* maxBox() const { return max_; }
    QTableWidget* table() const { return table_; }
    const ThicknessSearch& search() const { return search_; }

    // Searches with the boxes' step and maximum; a refused value shows why.
    bool runSearch();
    // Applies the thickness of `row` (the found one for -1) and closes the dialog.
    bool applyRow(int row);

  private:
    void fill();

    CZelvinDoc& doc_;
    int slot_;
    ProjectConstruction construction_;
    EnvelopeContext context_;
    CheckSelection selection_;
    const EnvelopeCheck& check_;
    ThicknessSearch search_;
    QLineEdit* step_ = nullptr;
    QLineEdit* max_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace zelvin
