#pragma once
#include "document/Project.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace zelvin {

// 构造属性: a construction's name, kind, the orientations it faces (a wall's four boxes; a roof
// faces the sky, the other kinds none), its indoor condition, its area and its thermal bridges
// (a template made from the construction's section or a bridge file, each with its parameters
// and its length per m² or in all). The dock checks and applies it.
class ConstructionPropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    // `projectPath` is the project file a bridge file is kept relative to.
    explicit ConstructionPropertiesDialog(const ProjectConstruction& construction, QWidget* parent = nullptr,
                                          const QString& projectPath = {});

    // The construction with the dialog's name, kind, orientations and indoor condition (its
    // section, typed limit, area and bridges as they were).
    ProjectConstruction construction() const;
    // The construction with every field of the dialog, area and bridges included, or false with
    // why when one cannot be read (accept shows it and stays open).
    bool readConstruction(ProjectConstruction& out, QString& why) const;

    // A bridge row of the chosen template, or of a bridge file, with 1 m per m².
    void addTemplateBridge();
    void addBridgeFile(const QString& path);
    void removeCurrentBridge();
    QTableWidget* bridgeTable() const { return bridges_; }
    QComboBox* templateChoice() const { return template_; }
    QLineEdit* areaField() const { return area_; }

    void accept() override;

  private:
    void kindChanged();
    void addBridgeRow(const ProjectBridge& bridge);

    ProjectConstruction construction_;
    QLineEdit* name_;
    QComboBox* kind_;
    QCheckBox* orientations_[4];
    QComboBox* indoor_;
    QLineEdit* area_;
    QTableWidget* bridges_;
    QComboBox* template_;
    QString projectPath_;
};

} // namespace zelvin
