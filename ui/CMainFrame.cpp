#include "ui/CMainFrame.h"

#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/commands/BuiltInCommands.h"
#include "document/data/CityLookup.h"
#include "document/io/ProjectFile.h"
#include "engine/IndoorCondition.h"
#include "platform/Gbk.h"
#include "ui/AboutDialog.h"
#include "ui/BridgeWindow.h"
#include "ui/CZelvinView.h"
#include "ui/DesktopHost.h"
#include "ui/GuideDialog.h"
#include "ui/LayerTableDock.h"
#include "ui/ProjectDock.h"
#include "ui/ResultsDock.h"
#include "ui/SheetWindowCommands.h"
#include "ui/dialogs/DialogLayout.h"

#include "ui/SnapshotUndoCommand.h"
#include "ui/dialogs/SizeDialog.h"
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

namespace zelvin {

namespace {

const QString kFilter = QStringLiteral("Zelvin 文件 (*.zld)");
const QString kAllFiles = QStringLiteral("所有文件 (*)");
const QString kAppTitle = QStringLiteral("Zelvin");
const QString kUntitled = QStringLiteral("无标题");
const QString kIdleText = QStringLiteral("就绪");
const char* const kSettingsOrganisation = "Local AppWizard-Generated Applications";
const char* const kSettingsApplication = "Zelvin";

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The window's own menus, around the two of the document's commands.
constexpr std::string_view kFileMenu = "文件(&F)";
constexpr std::string_view kEditMenu = "编辑(&E)";
constexpr std::string_view kViewMenu = "查看(&V)";
constexpr std::string_view kHelpMenu = "帮助(&H)";

bool Never(const CZelvinDoc&) {
    return false;
}

// The texts an action has when it is enabled, kept on it beside those it shows.
const char* const kBaseToolTip = "zelvinToolTip";
const char* const kBaseStatusTip = "zelvinStatusTip";

} // namespace

CMainFrame::CMainFrame(CZelvinDoc& doc, QWidget* parent)
    : QMainWindow(parent), doc_(doc), commands_(CommandRegistry::Instance()) {
    setObjectName(QStringLiteral("zelvinMainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zelvin.svg")));
    desktopHost_ = std::make_unique<DesktopHost>(*this);
    host_ = desktopHost_.get();

    view_ = new CZelvinView(doc_, this);
    view_->setHost(host_);
    view_->setStatusWriter([this](int pane, const std::string& text) { setPaneText(pane, FromUtf8(text)); });
    view_->setChangeListener([this] { updateCommandStates(); });
    view_->setZoomListener([this] {
        if (zoomPane_)
            zoomPane_->setText(QStringLiteral("%1%").arg(std::lround(view_->zoom() * 100)));
        updateCommandStates();
    });
    setCentralWidget(view_);

    undoStack_ = new QUndoStack(this);
    undoStack_->setUndoLimit(100);
    connect(undoStack_, &QUndoStack::canUndoChanged, this, &CMainFrame::updateCommandStates);
    connect(undoStack_, &QUndoStack::canRedoChanged, this, &CMainFrame::updateCommandStates);
    layerTable_ = new LayerTableDock(doc_, this);
    layerTable_->setHost(host_);
    addDockWidget(Qt::RightDockWidgetArea, layerTable_);
    // The results of the last runs, under the layer table beside the drawing.
    resultsDock_ = new ResultsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, resultsDock_);
    splitDockWidget(layerTable_, resultsDock_, Qt::Vertical);
    // The project dock appears when a project is opened or made.
    projectDock_ = new ProjectDock(*this);
    addDockWidget(Qt::LeftDockWidgetArea, projectDock_);
    projectDock_->hide();
    doc_.SetChangeListener([this](const DocumentChange& change) { onDocumentChanged(change); });
    // A layer picked in the view is the current row of the table.
    view_->setPickListener([this](int slot) { layerTable_->selectSlot(slot); });

    addFrameCommands();
    buildActions();
    layerTable_->setEditActions(
        {action(kLayerInsert), action(kLayerDelete), action(kLayerUp), action(kLayerDown)});
    connect(layerTable_, &LayerTableDock::currentSlotChanged, this, [this](int slot) {
        view_->setSelectedSlot(slot);
        updateCommandStates();
    });
    resizeDocks({layerTable_}, {layerTableWidth()}, Qt::Horizontal);
    connect(layerTable_, &QDockWidget::visibilityChanged, this,
            [this](bool on) { action(kViewLayerTable)->setChecked(on); });
    connect(projectDock_, &QDockWidget::visibilityChanged, this,
            [this](bool on) { action(kViewProjectDock)->setChecked(on); });
    connect(resultsDock_, &QDockWidget::visibilityChanged, this,
            [this](bool on) { action(kViewResultsDock)->setChecked(on); });
    buildMenus();
    buildToolBar();
    buildStatusBar();
    loadRecentFiles();
    setAcceptDrops(true);
    updateTitle();
    updateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The document outlives the window; the table's signals come while the window closes.
    doc_.SetChangeListener(nullptr);
    // The toolbar reports its hiding while the widgets below are destroyed, when this
    // window's members are gone already.
    disconnect(toolBar_, nullptr, this, nullptr);
    disconnect(layerTable_, nullptr, this, nullptr);
    disconnect(projectDock_, nullptr, this, nullptr);
    disconnect(resultsDock_, nullptr, this, nullptr);
    disconnect(undoStack_, nullptr, this, nullptr);
}

Host& CMainFrame::host() {
    return *host_;
}

void CMainFrame::setHost(Host* host) {
    host_ = host ? host : desktopHost_.get();
    view_->setHost(host_);
    layerTable_->setHost(host_);
}

QAction* CMainFrame::action(std::string_view id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::openBridgeWindow() {
    if (!bridgeWindow_)
        bridgeWindow_ = new BridgeWindow(doc_, this);
    bridgeWindow_->setWindowFlag(Qt::Window);
    bridgeWindow_->show();
    bridgeWindow_->raise();
    bridgeWindow_->activateWindow();
}

void CMainFrame::addFrameCommands() {
    commands_.AddMenu(kFileMenu, 10);
    commands_.AddMenu(kEditMenu, 20);
    commands_.AddMenu(kViewMenu, 30);
    commands_.AddMenu(kHelpMenu, 90);
    auto call = [this](void (CMainFrame::*method)()) {
        return [this, method](CZelvinDoc&, Host&) { (this->*method)(); };
    };
    auto nothing = [](CZelvinDoc&, Host&) {};
    const Command rows[] = {
        {.id = kFileNew,
         .text = "新建(&N)",
         .prompt = "建立新文档\n新建",
         .run = [this](CZelvinDoc&, Host&) { newDocument(); },
         .menu = kFileMenu,
         .menuPosition = 10,
         .toolbarPosition = 10,
         .shortcuts = "Ctrl+N"},
        {.id = kFileOpen,
         .text = "打开(&O)...",
         .prompt = "打开一个现有文档\n打开",
         .run = call(&CMainFrame::openWithDialog),
         .menu = kFileMenu,
         .menuPosition = 20,
         .toolbarPosition = 20,
         .shortcuts = "Ctrl+O"},
        {.id = kFileSave,
         .text = "保存(&S)",
         .prompt = "保存活动文档\n保存",
         .run = [this](CZelvinDoc&, Host&) { save(); },
         .menu = kFileMenu,
         .menuPosition = 30,
         .toolbarPosition = 30,
         .shortcuts = "Ctrl+S"},
        {.id = kFileSaveAs,
         .text = "另存为(&A)...",
         .prompt = "将活动文档以一个新文件名保存\n另存为",
         .run = [this](CZelvinDoc&, Host&) { saveAs(); },
         .menu = kFileMenu,
         .menuPosition = 40},
        {.id = kFilePrint,
         .text = "打印(&P)...",
         .prompt = "打印活动文档\n打印",
         .run = call(&CMainFrame::print),
         .menu = kFileMenu,
         .menuPosition = 50,
         .separatorBefore = true,
         .toolbarPosition = 70,
         .gapBefore = true,
         .shortcuts = "Ctrl+P"},
        {.id = kFilePrintPreview,
         .text = "打印预览(&V)",
         .prompt = "显示整页\n打印预览",
         .run = call(&CMainFrame::printPreview),
         .menu = kFileMenu,
         .menuPosition = 60},
        {.id = kFilePrintSetup,
         .text = "打印设置(&R)...",
         .prompt = "改变打印机及打印选项\n打印设置",
         .run = call(&CMainFrame::printSetup),
         .menu = kFileMenu,
         .menuPosition = 70},
        // The place of the recent files; shown while the list is empty.
        {.id = kFileRecent,
         .text = "最近文件",
         .prompt = "打开该文档",
         .enabled = Never,
         .run = nothing,
         .menu = kFileMenu,
         .menuPosition = 80,
         .separatorBefore = true},
        {.id = kAppExit,
         .text = "退出(&X)",
         .prompt = "退出应用程序；提示保存文档\n退出",
         .run = [this](CZelvinDoc&, Host&) { close(); },
         .menu = kFileMenu,
         .menuPosition = 90,
         .separatorBefore = true},
        {.id = kEditUndo,
         .text = "撤消(&U)",
         .prompt = "撤消最后一步操作\n撤消",
         .enabled = [this](const CZelvinDoc&) { return undoStack_->canUndo(); },
         .run = [this](CZelvinDoc&, Host&) { undoStack_->undo(); },
         .menu = kEditMenu,
         .menuPosition = 10,
         .shortcuts = "Ctrl+Z;Alt+Backspace"},
        {.id = kEditRedo,
         .text = "重做(&R)",
         .prompt = "重做撤消的操作\n重做",
         .enabled = [this](const CZelvinDoc&) { return undoStack_->canRedo(); },
         .run = [this](CZelvinDoc&, Host&) { undoStack_->redo(); },
         .menu = kEditMenu,
         .menuPosition = 15,
         .shortcuts = "Ctrl+Y;Ctrl+Shift+Z"},
        {.id = kLayerInsert,
         .text = "插入层",
         .prompt = "在构造层表的当前行处插入一层，外侧各层随之外移\n插入层",
         .run = [this](CZelvinDoc&, Host&) { layerTable_->insertLayer(); },
         .menu = kConstructionMenu,
         .menuPosition = 50,
         .separatorBefore = true},
        {.id = kLayerDelete,
         .text = "删除层",
         .prompt = "删除构造层表的当前层，外侧各层随之内移\n删除层",
         .enabled = [this](const CZelvinDoc&) { return layerTable_->currentSlot() >= 0; },
         .whyDisabled = [](const CZelvinDoc&) { return std::string("请先在 构造层表 中选择一层"); },
         .run = [this](CZelvinDoc&, Host&) { layerTable_->deleteLayer(); },
         .menu = kConstructionMenu,
         .menuPosition = 60},
        {.id = kLayerUp,
         .text = "上移",
         .prompt = "当前层与室内一侧的相邻层交换位置\n上移",
         .enabled = [this](const CZelvinDoc&) { return layerTable_->currentSlot() > 0; },
         .whyDisabled =
             [this](const CZelvinDoc&) {
                 return std::string(layerTable_->currentSlot() < 0 ? "请先在 构造层表 中选择一层"
                                                                   : "当前层已是室内一侧的第一层");
             },
         .run = [this](CZelvinDoc&, Host&) { layerTable_->moveLayer(-1); },
         .menu = kConstructionMenu,
         .menuPosition = 70},
        {.id = kLayerDown,
         .text = "下移",
         .prompt = "当前层与室外一侧的相邻层交换位置\n下移",
         .enabled =
             [this](const CZelvinDoc& doc) {
                 const int slot = layerTable_->currentSlot();
                 return slot >= 0 && slot + 1 < doc.field().layerSet.layerCount;
             },
         .whyDisabled =
             [this](const CZelvinDoc&) {
                 return std::string(layerTable_->currentSlot() < 0 ? "请先在 构造层表 中选择一层"
                                                                   : "当前层已是室外一侧的最后一层");
             },
         .run = [this](CZelvinDoc&, Host&) { layerTable_->moveLayer(1); },
         .menu = kConstructionMenu,
         .menuPosition = 80},
        {.id = kEditCut,
         .text = "剪切(&T)",
         .prompt = "剪切被选对象并将其置于剪贴板上\n剪切",
         .enabled = Never,
         .run = nothing,
         .menu = kEditMenu,
         .menuPosition = 20,
         .separatorBefore = true,
         .toolbarPosition = 40,
         .gapBefore = true,
         .shortcuts = "Ctrl+X;Shift+Del"},
        {.id = kEditCopy,
         .text = "复制(&C)",
         .prompt = "复制被选对象并将其置于剪贴板上\n复制",
         .enabled = Never,
         .run = nothing,
         .menu = kEditMenu,
         .menuPosition = 30,
         .toolbarPosition = 50,
         .shortcuts = "Ctrl+C;Ctrl+Ins"},
        {.id = kEditPaste,
         .text = "粘贴(&P)",
         .prompt = "插入剪贴板内容\n粘贴",
         .enabled = Never,
         .run = nothing,
         .menu = kEditMenu,
         .menuPosition = 40,
         .toolbarPosition = 60,
         .shortcuts = "Ctrl+V;Shift+Ins"},
        {.id = kViewToolbar,
         .text = "工具栏(&T)",
         .prompt = "显示或隐藏工具栏\n显隐工具栏",
         .checked =
             [this](const CZelvinDoc&) { return !toolBar_ || toolBar_->isVisibleTo(this) || !isVisible(); },
         .run = [this](CZelvinDoc&, Host&) { toolBar_->setVisible(action(kViewToolbar)->isChecked()); },
         .menu = kViewMenu,
         .menuPosition = 10,
         .availableWhileBusy = true},
        {.id = kViewStatusBar,
         .text = "状态栏(&S)",
         .prompt = "显示或隐藏状态栏\n显隐状态栏",
         .checked = [this](const CZelvinDoc&) { return statusBar()->isVisibleTo(this) || !isVisible(); },
         .run = [this](CZelvinDoc&, Host&) { statusBar()->setVisible(action(kViewStatusBar)->isChecked()); },
         .menu = kViewMenu,
         .menuPosition = 20,
         .availableWhileBusy = true},
        {.id = kViewLayerTable,
         .text = "构造层表(&L)",
         .prompt = "显示或隐藏构造层表\n构造层表",
         .checked = [this](const CZelvinDoc&) { return layerTable_->isVisibleTo(this) || !isVisible(); },
         .run = [this](CZelvinDoc&, Host&) { layerTable_->setVisible(action(kViewLayerTable)->isChecked()); },
         .menu = kViewMenu,
         .menuPosition = 30,
         .availableWhileBusy = true},
        {.id = kViewResultsDock,
         .text = "计算结果(&R)",
         .prompt = "显示或隐藏最近一次各项计算的结果\n计算结果",
         .checked = [this](const CZelvinDoc&) { return resultsDock_->isVisibleTo(this) || !isVisible(); },
         .run = [this](CZelvinDoc&,
                       Host&) { resultsDock_->setVisible(action(kViewResultsDock)->isChecked()); },
         .menu = kViewMenu,
         .menuPosition = 32,
         .availableWhileBusy = true},
        {.id = kViewProjectDock,
         .text = "工程(&J)",
         .prompt = "显示或隐藏工程的构造列表\n工程",
         .checked = [this](const CZelvinDoc&) { return projectDock_->isVisibleTo(this); },
         .run = [this](CZelvinDoc&,
                       Host&) { projectDock_->setVisible(action(kViewProjectDock)->isChecked()); },
         .menu = kViewMenu,
         .menuPosition = 35,
         .availableWhileBusy = true},
        {.id = kViewZoomIn,
         .text = "放大(&I)",
         .prompt = "放大构造图（Ctrl+滚轮按光标处缩放）\n放大",
         .enabled = [this](const CZelvinDoc&) { return view_->zoom() < CZelvinView::kMaxZoom; },
         .whyDisabled = [](const CZelvinDoc&) { return std::string("已是最大显示比例"); },
         .run = [this](CZelvinDoc&, Host&) { view_->zoomIn(); },
         .menu = kViewMenu,
         .menuPosition = 40,
         .separatorBefore = true,
         .toolbarPosition = 220,
         .gapBefore = true,
         .shortcuts = "Ctrl++;Ctrl+="},
        {.id = kViewZoomOut,
         .text = "缩小(&O)",
         .prompt = "缩小构造图\n缩小",
         .enabled = [this](const CZelvinDoc&) { return view_->zoom() > CZelvinView::kMinZoom; },
         .whyDisabled = [](const CZelvinDoc&) { return std::string("已是最小显示比例"); },
         .run = [this](CZelvinDoc&, Host&) { view_->zoomOut(); },
         .menu = kViewMenu,
         .menuPosition = 41,
         .toolbarPosition = 230,
         .shortcuts = "Ctrl+-"},
        {.id = kViewZoomFit,
         .text = "适合窗口(&W)",
         .prompt = "缩放构造图，使整个构造显示在窗口中\n适合窗口",
         .run = [this](CZelvinDoc&, Host&) { view_->zoomToFit(); },
         .menu = kViewMenu,
         .menuPosition = 42,
         .toolbarPosition = 240,
         .shortcuts = "Ctrl+0"},
        {.id = kViewZoomActual,
         .text = "实际大小(&A)",
         .prompt = "按 100% 显示构造图，与导出的图片和打印的像素相同\n实际大小",
         .run = [this](CZelvinDoc&, Host&) { view_->zoomToActualSize(); },
         .menu = kViewMenu,
         .menuPosition = 43,
         .shortcuts = "Ctrl+1"},
        {.id = kLayerSize,
         .text = "求满足要求的最小厚度(&T)...",
         .prompt = "求所选构造层满足各项验算的最小厚度\n最小厚度",
         .enabled = [this](const CZelvinDoc&) { return layerTable_->currentSlot() >= 0; },
         .run = call(&CMainFrame::sizeCurrentLayer),
         .menu = kConstructionMenu,
         .menuPosition = 90,
         .separatorBefore = true},
        {.id = kBridgeWindow,
         .text = "热桥计算(&B)...",
         .prompt = "在二维热桥窗口中计算楼板、柱、转角、洞口等节点的线传热系数和内表面最低温度\n热桥计算",
         .run = call(&CMainFrame::openBridgeWindow),
         .menu = kAnalysisMenu,
         .menuPosition = 200,
         .separatorBefore = true,
         .availableWhileBusy = true},
        {.id = kHelpGuide,
         .text = "使用说明(&U)",
         .prompt = "打开使用说明\n使用说明",
         .run = call(&CMainFrame::showGuide),
         .menu = kHelpMenu,
         .menuPosition = 5,
         .shortcuts = "F1",
         .availableWhileBusy = true},
        {.id = kAppAbout,
         .text = "关于Zelvin(&A)...",
         .prompt = "显示程序信息，版本号和版权\n关于",
         .run = call(&CMainFrame::showAbout),
         .menu = kHelpMenu,
         .menuPosition = 10,
         .toolbarPosition = 80},
        {.id = kNextPane,
         .text = "下一窗格",
         .prompt = "切换到下一个窗格\n下一窗格",
         .enabled = Never,
         .run = nothing,
         .shortcuts = "F6"},
        {.id = kPreviousPane,
         .text = "前一窗格",
         .prompt = "切换回前一个窗格\n前一窗格",
         .enabled = Never,
         .run = nothing,
         .shortcuts = "Shift+F6"},
    };
    for (const Command& row : rows) {
        commands_.Add(row);
        frameCommands_.insert(std::string(row.id));
    }
    sheetCommands_ = std::make_unique<SheetWindowCommands>(*this);
    for (const Command& row : sheetCommands_->Rows()) {
        commands_.Add(row);
        frameCommands_.insert(std::string(row.id));
    }
}

QAction* CMainFrame::makeAction(const Command& command) {
    const QString prompt = FromUtf8(command.prompt);
    const qsizetype cut = prompt.indexOf(QLatin1Char('\n'));
    QString text = FromUtf8(command.text);
    if (text.isEmpty()) // a toolbar-only command is named by its tooltip
        text = prompt.mid(cut + 1);
    auto* a = new QAction(text, this);
    const std::string_view id = command.id;
    a->setObjectName(FromUtf8(id));
    a->setData(FromUtf8(id));
    a->setStatusTip(cut < 0 ? prompt : prompt.left(cut));
    if (cut >= 0)
        a->setToolTip(prompt.mid(cut + 1));
    a->setProperty(kBaseToolTip, a->toolTip());
    a->setProperty(kBaseStatusTip, a->statusTip());
    const QString iconPath = QStringLiteral(":/icons/") + FromUtf8(id) + QStringLiteral(".svg");
    if (QFile::exists(iconPath))
        a->setIcon(QIcon(iconPath));
    a->setIconVisibleInMenu(false);
    a->setCheckable(static_cast<bool>(command.checked));
    QList<QKeySequence> keys;
    for (const QString& key : FromUtf8(command.shortcuts).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(QKeySequence(key, QKeySequence::PortableText));
    a->setShortcuts(keys);
    actions_[std::string(id)] = a;
    addAction(a); // shortcuts work with the menu bar or toolbar hidden
    if (frameCommands_.contains(id)) {
        // The window's own commands guard themselves against a running command.
        connect(a, &QAction::triggered, this, [this, id] {
            if (const Command* c = commands_.Find(id))
                c->run(doc_, *host_);
        });
    } else {
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
    return a;
}

void CMainFrame::buildActions() {
    for (const Command& command : commands_.commands())
        makeAction(command);
}

void CMainFrame::buildMenus() {
    for (std::string_view title : commands_.Menus()) {
        // Alt+W and Alt+A open the two menus of the command table, like the framework's own menus.
        QString shown = FromUtf8(title);
        if (title == "墙体构造")
            shown += QStringLiteral("(&W)");
        else if (title == "计算分析")
            shown += QStringLiteral("(&A)");
        QMenu* menu = menuBar()->addMenu(shown);
        menu->setSeparatorsCollapsible(false);
        menu->setToolTipsVisible(false);
        for (const Command* command : commands_.MenuItems(title)) {
            if (command->separatorBefore)
                menu->addSeparator();
            menu->addAction(action(command->id));
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
        menu->installEventFilter(this);
        if (title == kFileMenu)
            fileMenu_ = menu;
    }
    recentPlaceholder_ = action(kFileRecent);
}

void CMainFrame::buildToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("工具栏"), this);
    toolBar_->setObjectName(QStringLiteral("toolBar128"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (const Command* command : commands_.ToolbarItems()) {
        if (command->gapBefore)
            toolBar_->addSeparator();
        toolBar_->addAction(action(command->id));
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
    for (QAction* a : toolBar_->actions()) {
        if (QWidget* button = toolBar_->widgetForAction(a))
            button->installEventFilter(this);
    }
    connect(toolBar_, &QToolBar::visibilityChanged, this,
            [this](bool on) { action(kViewToolbar)->setChecked(on); });
    action(kViewToolbar)->setChecked(true);
}

void CMainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar59393"));
    panes_[0] = new QLabel(kIdleText, bar);
    bar->addWidget(panes_[0], 1);
    const int widths[] = {0, 200, 80, 80};
    for (int i = 1; i <= 3; ++i) {
        panes_[i] = new QLabel(bar);
        panes_[i]->setObjectName(QStringLiteral("pane%1").arg(299 + i));
        panes_[i]->setMinimumWidth(widths[i]);
        panes_[i]->setFrameShape(QFrame::Panel);
        panes_[i]->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(panes_[i]);
    }
    zoomPane_ = new QLabel(QStringLiteral("100%"), bar);
    zoomPane_->setObjectName(QStringLiteral("zoomPane"));
    zoomPane_->setToolTip(
        QStringLiteral("构造图的显示比例（Ctrl+滚轮缩放，Ctrl+0 适合窗口，Ctrl+1 实际大小）"));
    zoomPane_->setAlignment(Qt::AlignCenter);
    zoomPane_->setMinimumWidth(zoomPane_->fontMetrics().horizontalAdvance(QStringLiteral("800%")) + 12);
    zoomPane_->setFrameShape(QFrame::Panel);
    zoomPane_->setFrameShadow(QFrame::Sunken);
    bar->addPermanentWidget(zoomPane_);
    action(kViewStatusBar)->setChecked(true);
}

QString CMainFrame::paneText(int pane) const {
    if (pane < 0 || pane > 3)
        return {};
    if (pane == 0 && !statusBar()->currentMessage().isEmpty())
        return statusBar()->currentMessage();
    return panes_[pane]->text();
}

void CMainFrame::setPaneText(int pane, const QString& text) {
    if (pane >= 0 && pane <= 3)
        panes_[pane]->setText(text);
}

// --- commands ---------------------------------------------------------------------------------

bool CMainFrame::runCommand(std::string_view id) {
    if (busy_ > 0 || frameCommands_.contains(id))
        return false;
    updateCommandStates();
    ++busy_;
    const bool ran = commands_.Run(id, doc_, *host_);
    --busy_;
    updateCommandStates();
    return ran;
}

void CMainFrame::updateCommandStates() {
    for (const Command& command : commands_.commands()) {
        QAction* a = action(command.id);
        if (!a)
            continue;
        const bool enabled = commands_.IsEnabled(command.id, doc_);
        a->setEnabled((busy_ == 0 || command.availableWhileBusy) && enabled);
        // A disabled command says what it waits for, in its tooltip and its status line.
        const QString reason = enabled ? QString() : FromUtf8(commands_.DisabledReason(command.id, doc_));
        const QString tip = a->property(kBaseToolTip).toString();
        a->setToolTip(reason.isEmpty() || tip.isEmpty() ? tip : QStringLiteral("%1（%2）").arg(tip, reason));
        a->setStatusTip(reason.isEmpty() ? a->property(kBaseStatusTip).toString() : reason);
        if (a->isCheckable())
            a->setChecked(commands_.IsChecked(command.id, doc_));
    }
    for (QAction* a : recentActions_)
        a->setEnabled(busy_ == 0);
    resultsDock_->refresh(doc_);
    // The status line of 撤消 and 重做 names the edit they take back or make again.
    if (QAction* a = action(kEditUndo))
        a->setStatusTip(undoStack_->canUndo()
                            ? QStringLiteral("撤消最后一步操作：%1").arg(undoStack_->undoText())
                            : QStringLiteral("撤消最后一步操作"));
    if (QAction* a = action(kEditRedo))
        a->setStatusTip(undoStack_->canRedo()
                            ? QStringLiteral("重做撤消的操作：%1").arg(undoStack_->redoText())
                            : QStringLiteral("重做撤消的操作"));
    updateTitle();
}

// --- documents --------------------------------------------------------------------------------

QString CMainFrame::documentTitle() const {
    const std::string& path = doc_.pathName();
    if (path.empty())
        return kUntitled;
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

void CMainFrame::updateTitle() {
    setWindowTitle(documentTitle() + QStringLiteral("[*] - ") + kAppTitle);
    setWindowModified(doc_.IsModified());
}

void CMainFrame::afterDocumentChange() {
    view_->invalidate();
    layerTable_->refresh();
    updateCommandStates();
}

int CMainFrame::layerTableWidth() const {
    return std::min(layerTable_->preferredWidth(), std::max(width() / 2, 200));
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    // The window's own size is known now.
    shownOnce_ = true;
    resizeDocks({layerTable_}, {layerTableWidth()}, Qt::Horizontal);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A window made narrower (a smaller screen, a larger scale) gives the drawing its half back.
    if (shownOnce_ && layerTable_->isVisibleTo(this) && !layerTable_->isFloating() &&
        layerTable_->width() > std::max(width() / 2, 200))
        resizeDocks({layerTable_}, {layerTableWidth()}, Qt::Horizontal);
}

void CMainFrame::onDocumentChanged(const DocumentChange& change) {
    switch (change.kind) {
    case ChangeKind::Whole:
        undoStack_->clear();
        afterDocumentChange();
        // The table grows to show the new document's columns; it never shrinks by itself.
        if (layerTable_->isVisibleTo(this) && layerTable_->width() < layerTableWidth())
            resizeDocks({layerTable_}, {layerTableWidth()}, Qt::Horizontal);
        return;
    case ChangeKind::Restore:
        break;
    default:
        if (change.before)
            undoStack_->push(new SnapshotUndoCommand(doc_, QString::fromStdString(change.label),
                                                     *change.before, doc_.Snapshot()));
        break;
    }
    afterDocumentChange();
}

bool CMainFrame::saveModified() {
    if (!doc_.IsModified())
        return true;
    QMessageBox box(QMessageBox::Warning, kAppTitle,
                    QStringLiteral("是否保存对 %1 的修改?").arg(documentTitle()),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("zelvinSavePrompt"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return save();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CMainFrame::newDocument() {
    if (busy_ > 0 || !saveModified())
        return false;
    const bool ok = doc_.OnNewDocument();
    afterDocumentChange();
    return ok;
}

bool CMainFrame::openPath(const QString& path) {
    if (busy_ > 0 || path.isEmpty())
        return false;
    if (!saveModified())
        return false;
    const FileStatus status = doc_.OnOpenDocument(LocalPath(path));
    if (!status) {
        // The document reported the path and the reason; an entry that no longer opens
        // leaves the recent-file list.
        if (recent_.removeAll(QFileInfo(path).absoluteFilePath()) > 0) {
            storeRecentFiles();
            rebuildRecentMenu();
        }
        afterDocumentChange();
        return false;
    }
    addRecentFile(path);
    afterDocumentChange();
    return true;
}

void CMainFrame::openProjectWithDialog() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开工程"), QString(),
                                                      QStringLiteral("工程文件 (*.zelvin-project)"));
    if (!path.isEmpty())
        projectDock_->openProject(path);
}

void CMainFrame::newProjectWithDialog() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("新建工程"), QString(),
                                                      QStringLiteral("工程文件 (*.zelvin-project)"));
    if (path.isEmpty())
        return;
    bool ok = false;
    Project p;
    p.name = QInputDialog::getText(this, QStringLiteral("新建工程"), QStringLiteral("工程名称："),
                                   QLineEdit::Normal, QFileInfo(path).completeBaseName(), &ok)
                 .toStdString();
    if (!ok)
        return;
    const std::string& city = doc_.cityName;
    p.city = QInputDialog::getText(this, QStringLiteral("新建工程"), QStringLiteral("城市："),
                                   QLineEdit::Normal, FromUtf8(city), &ok)
                 .toStdString();
    if (!ok)
        return;
    const QStringList types{QStringLiteral("居住建筑"), QStringLiteral("公共建筑（甲类）"),
                            QStringLiteral("公共建筑（乙类）")};
    const int type = types.indexOf(QInputDialog::getItem(this, QStringLiteral("新建工程"),
                                                         QStringLiteral("建筑类型："), types, 0, false, &ok));
    if (!ok || type < 0)
        return;
    p.building = static_cast<BuildingType>(type);
    if (p.building == BuildingType::Residential) {
        const int storeys = QInputDialog::getInt(this, QStringLiteral("新建工程"), QStringLiteral("层数："),
                                                 6, 1, 300, 1, &ok);
        if (!ok)
            return;
        p.storeys = storeys;
    } else if (p.building == BuildingType::PublicA) {
        const double s = QInputDialog::getDouble(this, QStringLiteral("新建工程"),
                                                 QStringLiteral("体形系数："), 0.3, 0.01, 5, 2, &ok);
        if (!ok)
            return;
        p.shapeFactor = s;
    }
    QString file = path;
    if (!file.endsWith(QStringLiteral(".zelvin-project")))
        file += QStringLiteral(".zelvin-project");
    projectDock_->createProject(file, p);
}

SizeDialog* CMainFrame::makeSizeDialog() {
    const int slot = layerTable_->currentSlot();
    const EnvelopeCheck* check = projectDock_->envelopeCheck();
    if (slot < 0 || !check)
        return nullptr;
    ProjectConstruction construction;
    EnvelopeContext context;
    CheckSelection selection;
    QString note;
    if (!projectDock_->constructionOfDocument(construction, context)) {
        // The document on its own: its city, orientation and indoor condition, no energy limit.
        const TempField& f = doc_.field();
        construction.kind = f.SunDirection == 4 ? ConstructionKind::Roof : ConstructionKind::Wall;
        construction.orientations = {f.SunDirection >= 0 && f.SunDirection <= 4 ? f.SunDirection : 0};
        construction.indoorCondition = IsAirConditionedRoom(f) ? 0 : 1;
        context.city = doc_.cityName;
        context.zone = check->ZoneFor(context.city, "");
        selection.energy = false;
        note = QStringLiteral("文档不属于打开的工程：按文档的城市、朝向和室内条件验算，不做节能限值验算。");
    }
    return new SizeDialog(doc_, slot, construction, context, selection, *check, note, this);
}

void CMainFrame::sizeCurrentLayer() {
    std::unique_ptr<SizeDialog> dialog(makeSizeDialog());
    if (!dialog)
        return;
    dialog->runSearch();
    dialog->exec();
}

void CMainFrame::openWithDialog() {
    if (busy_ > 0 || !saveModified())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QString(),
                                                      kFilter + QStringLiteral(";;") + kAllFiles);
    if (path.isEmpty())
        return;
    // The question was asked already; do not ask again.
    const bool wasModified = doc_.IsModified();
    doc_.SetModifiedFlag(false);
    if (!openPath(path))
        doc_.SetModifiedFlag(wasModified);
    updateCommandStates();
}

bool CMainFrame::saveTo(const QString& path) {
    if (busy_ > 0 || path.isEmpty())
        return false;
    const FileStatus status = doc_.OnSaveDocument(LocalPath(path));
    if (status) {
        addRecentFile(path);
        // A saved construction of the open project: its marks follow.
        if (projectDock_->session().IndexOfSection(doc_.pathName()) >= 0)
            projectDock_->refreshChecks();
    }
    updateCommandStates();
    return status.ok;
}

bool CMainFrame::save() {
    if (doc_.pathName().empty())
        return saveAs();
    return saveTo(QFile::decodeName(QByteArray::fromStdString(doc_.pathName())));
}

bool CMainFrame::saveAs() {
    QString suggested = doc_.pathName().empty()
                            ? kUntitled + QStringLiteral(".zld")
                            : QFile::decodeName(QByteArray::fromStdString(doc_.pathName()));
    QFileDialog dialog(this, QStringLiteral("另存为"), suggested, kFilter + QStringLiteral(";;") + kAllFiles);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("zld"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveTo(dialog.selectedFiles().constFirst());
}

// --- recent files -----------------------------------------------------------------------------

void CMainFrame::loadRecentFiles() {
    QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QStringLiteral("Recent File List"));
    recent_.clear();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty() && !recent_.contains(path))
            recent_.append(path);
    }
    settings.endGroup();
    rebuildRecentMenu();
}

void CMainFrame::storeRecentFiles() {
    QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QStringLiteral("Recent File List"));
    for (int i = 1; i <= kRecentFileCount; ++i) {
        if (i <= recent_.size())
            settings.setValue(QStringLiteral("File%1").arg(i), recent_[i - 1]);
        else
            settings.remove(QStringLiteral("File%1").arg(i));
    }
    settings.endGroup();
    settings.sync();
}

void CMainFrame::addRecentFile(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(full);
    recent_.prepend(full);
    while (recent_.size() > kRecentFileCount)
        recent_.removeLast();
    storeRecentFiles();
    rebuildRecentMenu();
}

void CMainFrame::rebuildRecentMenu() {
    for (QAction* a : recentActions_) {
        fileMenu_->removeAction(a);
        a->deleteLater();
    }
    recentActions_.clear();
    recentPlaceholder_->setVisible(recent_.isEmpty());
    for (int i = 0; i < recent_.size(); ++i) {
        const QString path = recent_[i];
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), this);
        a->setStatusTip(QStringLiteral("打开该文档"));
        a->setData(QStringLiteral("%1.%2").arg(FromUtf8(kFileRecent)).arg(i + 1));
        connect(a, &QAction::triggered, this, [this, path] { openPath(path); });
        fileMenu_->insertAction(recentPlaceholder_, a);
        recentActions_.push_back(a);
    }
}

// --- window -----------------------------------------------------------------------------------

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // A disabled menu item or button gets no status line from Qt; the window shows why it is
    // disabled while the pointer is over it.
    QAction* over = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && event->type() == QEvent::MouseMove)
        over = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (auto* button = qobject_cast<QToolButton*>(watched)) {
        if (event->type() == QEvent::Enter)
            over = button->defaultAction();
        else if (event->type() == QEvent::Leave && !button->isEnabled())
            statusBar()->clearMessage();
    }
    if (over && !over->isEnabled() && !over->statusTip().isEmpty())
        statusBar()->showMessage(over->statusTip());
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (busy_ > 0 || !saveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (busy_ == 0 && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    activateWindow();
    openPath(urls.first().toLocalFile());
}

// --- printing ---------------------------------------------------------------------------------

QPrinter& CMainFrame::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void CMainFrame::printOn(QPrinter& target) {
    QPainter painter;
    if (!painter.begin(&target))
        return;
    // The view's pixels across the printable width of the page.
    const QRect page = painter.viewport();
    view_->ensureLayout();
    const int width = std::max(view_->scroller().clientWidth(), CZelvinView::kCanvasMinWidth);
    const double scale = static_cast<double>(page.width()) / width;
    painter.scale(scale, scale);
    view_->drawConstruction(painter);
    painter.end();
}

void CMainFrame::print() {
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    FitDialogToScreen(dialog);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer());
}

void CMainFrame::printPreview() {
    QPrintPreviewDialog preview(&printer(), this);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { printOn(*p); });
    preview.exec();
}

void CMainFrame::printSetup() {
    QPageSetupDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    // Qt's own dialog is taller than a small screen at 200 %: its fields scroll, its buttons stay.
    FitDialogToScreen(dialog);
    dialog.exec();
}

// F1 in a pane opens the guide at the pane's chapter, elsewhere at its contents.
void CMainFrame::showGuide() {
    const struct {
        QWidget* pane;
        const char* chapter;
    } panes[] = {{layerTable_, "construction.md#构造层表"},
                 {resultsDock_, "results.md"},
                 {projectDock_, "project.md#工程窗格"}};
    QString chapter = QStringLiteral("README.md");
    if (QWidget* focus = QApplication::focusWidget())
        for (const auto& p : panes)
            if (p.pane && (focus == p.pane || p.pane->isAncestorOf(focus)))
                chapter = QString::fromUtf8(p.chapter);
    GuideDialog::Open(this, chapter);
}

void CMainFrame::showAbout() {
    AboutDialog about(this);
    about.exec();
}

} // namespace zelvin
