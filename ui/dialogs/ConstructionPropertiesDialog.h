#pragma once
#include "document/Project.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zelvin {

// 构造属性: a construction's name, kind, the orientations it faces (a wall's four boxes; a roof
// faces the sky, the other kinds none) and its indoor condition. The dock checks and applies it.
class ConstructionPropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ConstructionPropertiesDialog(const ProjectConstruction& construction, QWidget* parent = nullptr);

    // The construction with the dialog's fields (its section and typed limit as they were).
    ProjectConstruction construction() const;

  private:
    void kindChanged();

    ProjectConstruction construction_;
    QLineEdit* name_;
    QComboBox* kind_;
    QCheckBox* orientations_[4];
    QComboBox* indoor_;
};

} // namespace zelvin
