#pragma once
#include "document/CommandRegistry.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;
class QUndoStack;

namespace zelvin {

class CZelvinDoc;
class CZelvinView;
class DesktopHost;
class SheetWindowCommands;
class Host;
class LayerTableDock;
class ProjectDock;
class ResultsDock;
class SizeDialog;
struct DocumentChange;

// The main window: menu, toolbar and status bar, the file commands of the framework, and
// the routing of the document's commands with their enable and check states.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    // The string ids of the window's own commands.
    static constexpr std::string_view kFileNew = "file.new";
    static constexpr std::string_view kFileOpen = "file.open";
    static constexpr std::string_view kFileSave = "file.save";
    static constexpr std::string_view kFileSaveAs = "file.save-as";
    static constexpr std::string_view kFilePrintSetup = "file.print-setup";
    static constexpr std::string_view kFilePrint = "file.print";
    static constexpr std::string_view kFilePrintPreview = "file.print-preview";
    static constexpr std::string_view kFileRecent = "file.recent";
    static constexpr std::string_view kEditCopy = "edit.copy";
    static constexpr std::string_view kEditCut = "edit.cut";
    static constexpr std::string_view kEditPaste = "edit.paste";
    static constexpr std::string_view kEditUndo = "edit.undo";
    static constexpr std::string_view kEditRedo = "edit.redo";
    static constexpr std::string_view kAppAbout = "help.about";
    static constexpr std::string_view kHelpGuide = "help.guide";
    static constexpr std::string_view kAppExit = "file.exit";
    static constexpr std::string_view kNextPane = "window.next-pane";
    static constexpr std::string_view kPreviousPane = "window.previous-pane";
    static constexpr std::string_view kViewToolbar = "view.toolbar";
    static constexpr std::string_view kViewStatusBar = "view.status-bar";
    // The layer table's edits and its place in the view menu.
    static constexpr std::string_view kLayerInsert = "layer.insert";
    static constexpr std::string_view kLayerDelete = "layer.delete";
    static constexpr std::string_view kLayerUp = "layer.up";
    static constexpr std::string_view kLayerDown = "layer.down";
    static constexpr std::string_view kViewLayerTable = "view.layer-table";
    // The project: its dock, opening and making one, and the thickness search on a layer.
    static constexpr std::string_view kViewProjectDock = "view.project";
    static constexpr std::string_view kViewResultsDock = "view.results";
    // The construction view's zoom.
    static constexpr std::string_view kViewZoomIn = "view.zoom-in";
    static constexpr std::string_view kViewZoomOut = "view.zoom-out";
    static constexpr std::string_view kViewZoomFit = "view.zoom-fit";
    static constexpr std::string_view kViewZoomActual = "view.zoom-actual";
    static constexpr std::string_view kLayerSize = "layer.size";
    // The thermal-bridge window.
    static constexpr std::string_view kBridgeWindow = "bridge.window";
    static constexpr int kRecentFileCount = 4;

    explicit CMainFrame(CZelvinDoc& doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CZelvinDoc& document() { return doc_; }
    CZelvinView* view() { return view_; }
    LayerTableDock* layerTable() { return layerTable_; }
    ResultsDock* resultsDock() { return resultsDock_; }
    ProjectDock* projectDock() { return projectDock_; }
    // 求满足要求的最小厚度 for the current layer: the construction of the open project the
    // document is, else the document's own case (without the energy limits). The dialog is
    // made, not shown; null when no layer is current.
    SizeDialog* makeSizeDialog();
    // 打开工程 and 新建工程 of the project dock, with their file dialogs.
    void openProjectWithDialog();
    void newProjectWithDialog();
    // Every edit of the section, the boundary conditions and the project fields, undone and
    // redone with 撤消 and 重做; cleared by New and Open.
    QUndoStack* undoStack() { return undoStack_; }
    // The host the document's commands and the mouse editing run with (the desktop host
    // unless another one is set, e.g. by a test that answers the dialogs itself).
    Host& host();
    void setHost(Host* host);

    // The action of a command id (framework or document), or null.
    QAction* action(std::string_view id) const;
    QToolBar* toolBar() const { return toolBar_; }
    // Text of status-bar pane 0..3 (pane 0: the idle text or the message shown).
    QString paneText(int pane) const;
    void setPaneText(int pane, const QString& text);

    // Runs a document command as its menu item or button does; false when it is disabled or
    // one of the window's own commands (trigger their actions).
    bool runCommand(std::string_view id);
    // Enabled and checked states of every action from the document's rules.
    void updateCommandStates();
    // The commands of this window: the document's and the window's own.
    const CommandRegistry& commands() const { return commands_; }

    // File handling without file dialogs. Each shows its own messages on failure.
    bool newDocument();
    bool openPath(const QString& path);
    bool saveTo(const QString& path);
    bool save();
    bool saveAs();
    // Asks to save a modified document: true when the caller may go on (saved or not wanted).
    bool saveModified();
    QString documentTitle() const;

    QStringList recentFiles() const { return recent_; }
    void addRecentFile(const QString& path);

    // Prints the construction as the view draws it, on any printer.
    void printOn(QPrinter& printer);
    void showAbout();
    // The commands of the calculation sheet (工程信息, 导出计算书, 打印计算书).
    SheetWindowCommands& sheetCommands() { return *sheetCommands_; }
    void showGuide();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The layer table's width: all its columns, but at most half the window, so that the
    // drawing keeps its room at any scale (at 200 % the columns alone take most of a screen).
    int layerTableWidth() const;
    void addFrameCommands();
    QAction* makeAction(const Command& command);
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void loadRecentFiles();
    void storeRecentFiles();
    void rebuildRecentMenu();
    void updateTitle();
    void afterDocumentChange();
    // The document's one change listener: the undo stack, the view and the table follow it.
    void onDocumentChanged(const DocumentChange& change);
    void openWithDialog();
    void sizeCurrentLayer();
    void openBridgeWindow();
    void print();
    void printPreview();
    void printSetup();
    QPrinter& printer();

    CZelvinDoc& doc_;
    QPointer<QWidget> bridgeWindow_; // the thermal-bridge window, while it is open
    CZelvinView* view_ = nullptr;
    LayerTableDock* layerTable_ = nullptr;
    ProjectDock* projectDock_ = nullptr;
    ResultsDock* resultsDock_ = nullptr;
    bool shownOnce_ = false;
    QUndoStack* undoStack_ = nullptr;
    std::unique_ptr<DesktopHost> desktopHost_;
    Host* host_ = nullptr;
    CommandRegistry commands_;
    std::set<std::string, std::less<>> frameCommands_;
    std::map<std::string, QAction*, std::less<>> actions_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentActions_;
    QStringList recent_;
    QToolBar* toolBar_ = nullptr;
    QLabel* panes_[4] = {};
    // The construction view's zoom, in per cent.
    QLabel* zoomPane_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<SheetWindowCommands> sheetCommands_;
    int busy_ = 0;
};

} // namespace zelvin
