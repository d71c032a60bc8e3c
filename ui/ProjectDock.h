#pragma once
#include "document/EnvelopeCheck.h"
#include "document/ProjectSession.h"

#include <QDockWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;
class QUndoStack;

namespace zelvin {

class CMainFrame;

// The project beside the view: its constructions with their kind, orientations, K, D and one
// mark per check (✓ passed, ✗ failed, — not applicable). A double click opens a construction's
// section in the window; add, duplicate, rename, remove and reorder are edits of the project
// file, each undone and redone with the dock's own 撤消 and 重做 (the window's undo covers the
// section being edited).
class ProjectDock : public QDockWidget {
    Q_OBJECT
  public:
    enum Column : int {
        kName = 0,
        kKind,
        kOrientations,
        kK,
        kKm,
        kD,
        kSummer,
        kWinter,
        kCondensation,
        kEnergy,
        kColumns
    };

    explicit ProjectDock(CMainFrame& frame);
    ~ProjectDock() override;

    // Opens a project file; shows the reason and changes nothing when it cannot be read.
    bool openProject(const QString& path);
    bool createProject(const QString& path, const Project& project);
    ProjectSession& session() { return session_; }
    QTableWidget* table() const { return table_; }
    QUndoStack* undoStack() const { return undoStack_; }

    int currentRow() const;
    void selectRow(int row);
    // The edits without dialogs; each shows its own message when refused.
    bool addConstruction(const QString& sectionPath, const QString& name, ConstructionKind kind);
    bool duplicateCurrent(const QString& name, const QString& sectionPath);
    bool renameCurrent(const QString& name);
    bool removeCurrent();
    bool moveCurrent(int direction);
    // The energy limit typed for the current construction; none: the table's again.
    bool setCurrentLimit(const std::optional<TypedLimit>& limit);
    // The project's own fields (name, city, building type, storeys, shape factor, 工程信息); the
    // city must be one the climate data knows. Refused with a message, nothing changed.
    bool setProjectFields(const Project& fields);
    // The current construction's name, kind, orientations and indoor condition.
    bool setCurrentConstruction(const ProjectConstruction& changed);
    // Opens the current construction's section in the window.
    bool openCurrent();
    // Writes the project's calculation sheet (PDF, or ODF text for a .odt name) with the
    // command-line program beside this one, as `zelvin-cli project report` writes it; shows why
    // when it cannot.
    bool exportSheet(const QString& outputPath);
    // Checks every construction again and fills the marks.
    void refreshChecks();
    // The construction the window's document is, with the project's context, for the
    // thickness search; false when the document is not one of the project's constructions.
    bool constructionOfDocument(ProjectConstruction& construction, EnvelopeContext& context);
    // The shared data of the checks, loaded on first use (null with a message when missing).
    const EnvelopeCheck* envelopeCheck();

  private:
    void fill();
    // After the session opened or created a project: the refusal shown, or the dock showing the
    // project with a fresh undo stack.
    bool showOpened(const FileStatus& opened);
    // Runs one edit of the session (`edit` returns false with the reason, or an empty one, when
    // it changes nothing): a refusal is shown; a done edit is one undo step `label`, or none when
    // `onlyWhenChanged` and the project is as it was.
    bool runEdit(const QString& label, const std::function<bool(std::string& message)>& edit,
                 bool onlyWhenChanged = false);
    void askAdd();
    void askDuplicate();
    void askRename();
    void askExportSheet();
    void askLimit();
    void askProjectProperties();
    void askConstructionProperties();

    CMainFrame& frame_;
    ProjectSession session_;
    std::unique_ptr<EnvelopeCheck> check_;
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
};

} // namespace zelvin
