#pragma once
#include "document/Project.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace zelvin {

// 工程属性: the project's own fields (工程信息, city, climate zone, building type, storeys, shape
// factor), filled from the project and read back on 确定. The dock checks and applies them.
class ProjectPropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ProjectPropertiesDialog(const Project& project, QWidget* parent = nullptr);

    // The project with the dialog's fields (its constructions as they were).
    Project fields() const;

  private:
    Project project_;
    QLineEdit *name_, *site_, *organisation_, *designer_, *checker_, *reviewer_, *date_, *city_, *zone_;
    QComboBox* building_;
    QSpinBox* storeys_;
    QDoubleSpinBox* shapeFactor_;
    double shownShapeFactor_ = 0;
};

} // namespace zelvin
