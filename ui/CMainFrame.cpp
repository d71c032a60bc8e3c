#include "ui/CMainFrame.h"

#include "document/CZelvinDoc.h"
#include "document/CommandTable.h"
#include "document/DocumentCommands.h"
#include "ui/AboutDialog.h"
#include "ui/CZelvinView.h"
#include "ui/DesktopHost.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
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

// Framework commands: menu text and string-table prompt (status line, then tooltip).
struct FrameItem {
    int id;
    const char* text;
    const char* prompt;
};

const FrameItem kFrameItems[] = {
    {CMainFrame::kFileNew, "新建(&N)", "建立新文档\n新建"},
    {CMainFrame::kFileOpen, "打开(&O)...", "打开一个现有文档\n打开"},
    {CMainFrame::kFileSave, "保存(&S)", "保存活动文档\n保存"},
    {CMainFrame::kFileSaveAs, "另存为(&A)...", "将活动文档以一个新文件名保存\n另存为"},
    {CMainFrame::kFilePrint, "打印(&P)...", "打印活动文档\n打印"},
    {CMainFrame::kFilePrintPreview, "打印预览(&V)", "显示整页\n打印预览"},
    {CMainFrame::kFilePrintSetup, "打印设置(&R)...", "改变打印机及打印选项\n打印设置"},
    {CMainFrame::kFileRecent, "最近文件", "打开该文档"},
    {CMainFrame::kAppExit, "退出(&X)", "退出应用程序；提示保存文档\n退出"},
    {CMainFrame::kEditUndo, "撤消(&U)", "撤消最后一步操作\n撤消"},
    {CMainFrame::kEditCut, "剪切(&T)", "剪切被选对象并将其置于剪贴板上\n剪切"},
    {CMainFrame::kEditCopy, "复制(&C)", "复制被选对象并将其置于剪贴板上\n复制"},
    {CMainFrame::kEditPaste, "粘贴(&P)", "插入剪贴板内容\n粘贴"},
    {CMainFrame::kViewToolbar, "工具栏(&T)", "显示或隐藏工具栏\n显隐工具栏"},
    {CMainFrame::kViewStatusBar, "状态栏(&S)", "显示或隐藏状态栏\n显隐状态栏"},
    {CMainFrame::kAppAbout, "关于Zelvin(&A)...", "显示程序信息，版本号和版权\n关于"},
    {CMainFrame::kNextPane, "下一窗格", "切换到下一个窗格\n下一窗格"},
    {CMainFrame::kPreviousPane, "前一窗格", "切换回前一个窗格\n前一窗格"},
};

// Accelerators 128.
struct Accelerator {
    int id;
    QKeyCombination keys;
};

const Accelerator kAccelerators[] = {
    {CMainFrame::kFileNew, Qt::CTRL | Qt::Key_N},
    {CMainFrame::kFileOpen, Qt::CTRL | Qt::Key_O},
    {CMainFrame::kFileSave, Qt::CTRL | Qt::Key_S},
    {CMainFrame::kFilePrint, Qt::CTRL | Qt::Key_P},
    {CMainFrame::kEditUndo, Qt::CTRL | Qt::Key_Z},
    {CMainFrame::kEditCut, Qt::CTRL | Qt::Key_X},
    {CMainFrame::kEditCopy, Qt::CTRL | Qt::Key_C},
    {CMainFrame::kEditPaste, Qt::CTRL | Qt::Key_V},
    {CMainFrame::kEditUndo, Qt::ALT | Qt::Key_Backspace},
    {CMainFrame::kEditCut, Qt::SHIFT | Qt::Key_Delete},
    {CMainFrame::kEditCopy, Qt::CTRL | Qt::Key_Insert},
    {CMainFrame::kEditPaste, Qt::SHIFT | Qt::Key_Insert},
    {CMainFrame::kNextPane, QKeyCombination(Qt::Key_F6)},
    {CMainFrame::kPreviousPane, Qt::SHIFT | Qt::Key_F6},
};

// Menu 128: 0 is a separator.
const int kFileMenu[] = {CMainFrame::kFileNew,
                         CMainFrame::kFileOpen,
                         CMainFrame::kFileSave,
                         CMainFrame::kFileSaveAs,
                         0,
                         CMainFrame::kFilePrint,
                         CMainFrame::kFilePrintPreview,
                         CMainFrame::kFilePrintSetup,
                         0,
                         CMainFrame::kFileRecent,
                         0,
                         CMainFrame::kAppExit};
const int kEditMenu[] = {CMainFrame::kEditUndo, 0, CMainFrame::kEditCut, CMainFrame::kEditCopy,
                         CMainFrame::kEditPaste};
const int kViewMenu[] = {CMainFrame::kViewToolbar, CMainFrame::kViewStatusBar};
const int kConstructionMenu[] = {0, kCommandCreateLayer, 0, kCommandModifyLayer,
                                 0, kCommandShowGrid,    0, kCommandSortLayers};
const int kAnalysisMenu[] = {kCommandBoundaryConditions,
                             0,
                             kCommandTemperature,
                             0,
                             kCommandKAndD,
                             0,
                             kCommandOutdoorSide,
                             0,
                             kCommandIndoorSide,
                             0,
                             kCommandEnvelopeAttenuation,
                             0,
                             kCommandInnerSurfaceAttenuation,
                             0,
                             kCommandTwoWayWave,
                             0,
                             kCommandHarmonicCheck};
const int kHelpMenu[] = {CMainFrame::kAppAbout};

// Toolbar 128: 0 is a gap.
const int kToolbar[] = {CMainFrame::kFileNew,
                        CMainFrame::kFileOpen,
                        CMainFrame::kFileSave,
                        0,
                        CMainFrame::kEditCut,
                        CMainFrame::kEditCopy,
                        CMainFrame::kEditPaste,
                        0,
                        CMainFrame::kFilePrint,
                        CMainFrame::kAppAbout,
                        kCommandCreateLayer,
                        kCommandModifyLayer,
                        kCommandShowGrid,
                        kCommandSlowDraw,
                        kCommandKAndD,
                        kCommandBoundaryConditions,
                        kCommandTemperature,
                        kCommandIndoorSide,
                        kCommandOutdoorSide,
                        kCommandEnvelopeAttenuation,
                        kCommandInnerSurfaceAttenuation,
                        kCommandTwoWayWave};

bool AlwaysDisabled(int id) {
    return id == CMainFrame::kEditUndo || id == CMainFrame::kEditCut || id == CMainFrame::kEditCopy ||
           id == CMainFrame::kEditPaste || id == CMainFrame::kNextPane || id == CMainFrame::kPreviousPane ||
           id == CMainFrame::kFileRecent;
}

} // namespace

CMainFrame::CMainFrame(CZelvinDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc) {
    setObjectName(QStringLiteral("zelvinMainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zelvin.svg")));
    desktopHost_ = std::make_unique<DesktopHost>(*this);
    host_ = desktopHost_.get();

    view_ = new CZelvinView(doc_, this);
    view_->setHost(host_);
    view_->setStatusWriter([this](int pane, const std::string& text) { setPaneText(pane, FromUtf8(text)); });
    view_->setChangeListener([this] { updateCommandStates(); });
    setCentralWidget(view_);

    buildActions();
    buildMenus();
    buildToolBar();
    buildStatusBar();
    loadRecentFiles();
    setAcceptDrops(true);
    updateTitle();
    updateCommandStates();
}

CMainFrame::~CMainFrame() = default;

Host& CMainFrame::host() {
    return *host_;
}

void CMainFrame::setHost(Host* host) {
    host_ = host ? host : desktopHost_.get();
    view_->setHost(host_);
}

QAction* CMainFrame::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::makeAction(int id, const QString& text, const QString& prompt) {
    auto* a = new QAction(text, this);
    a->setObjectName(QStringLiteral("command%1").arg(id));
    a->setData(id);
    const qsizetype cut = prompt.indexOf(QLatin1Char('\n'));
    a->setStatusTip(cut < 0 ? prompt : prompt.left(cut));
    if (cut >= 0)
        a->setToolTip(prompt.mid(cut + 1));
    const QString iconPath = QStringLiteral(":/icons/cmd-%1.svg").arg(id);
    if (QFile::exists(iconPath))
        a->setIcon(QIcon(iconPath));
    a->setIconVisibleInMenu(false);
    actions_[id] = a;
    addAction(a); // shortcuts work with the menu bar or toolbar hidden
    return a;
}

void CMainFrame::buildActions() {
    for (const FrameItem& item : kFrameItems)
        makeAction(item.id, QString::fromUtf8(item.text), QString::fromUtf8(item.prompt));
    for (const CommandInfo& info : CommandTable()) {
        QString text = FromUtf8(info.menuText);
        const QString prompt = FromUtf8(info.prompt);
        if (text.isEmpty()) // a toolbar-only command is named by its tooltip
            text = prompt.mid(prompt.indexOf(QLatin1Char('\n')) + 1);
        QAction* a = makeAction(info.id, text, prompt);
        a->setCheckable(info.checked != nullptr);
        const int id = info.id;
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
    for (const Accelerator& acc : kAccelerators) {
        QAction* a = action(acc.id);
        QList<QKeySequence> keys = a->shortcuts();
        keys.append(QKeySequence(acc.keys));
        a->setShortcuts(keys);
    }
    for (int id : {kEditUndo, kEditCut, kEditCopy, kEditPaste, kNextPane, kPreviousPane, kFileRecent})
        action(id)->setEnabled(false);

    connect(action(kFileNew), &QAction::triggered, this, [this] { newDocument(); });
    connect(action(kFileOpen), &QAction::triggered, this, &CMainFrame::openWithDialog);
    connect(action(kFileSave), &QAction::triggered, this, [this] { save(); });
    connect(action(kFileSaveAs), &QAction::triggered, this, [this] { saveAs(); });
    connect(action(kFilePrint), &QAction::triggered, this, &CMainFrame::print);
    connect(action(kFilePrintPreview), &QAction::triggered, this, &CMainFrame::printPreview);
    connect(action(kFilePrintSetup), &QAction::triggered, this, &CMainFrame::printSetup);
    connect(action(kAppExit), &QAction::triggered, this, &QWidget::close);
    connect(action(kAppAbout), &QAction::triggered, this, &CMainFrame::showAbout);
    action(kViewToolbar)->setCheckable(true);
    action(kViewStatusBar)->setCheckable(true);
    connect(action(kViewToolbar), &QAction::triggered, this, [this](bool on) { toolBar_->setVisible(on); });
    connect(action(kViewStatusBar), &QAction::triggered, this,
            [this](bool on) { statusBar()->setVisible(on); });
}

void CMainFrame::buildMenus() {
    auto fill = [this](const QString& title, const int* ids, std::size_t n) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setSeparatorsCollapsible(false);
        menu->setToolTipsVisible(false);
        for (std::size_t i = 0; i < n; ++i) {
            if (ids[i] == 0)
                menu->addSeparator();
            else
                menu->addAction(action(ids[i]));
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
        return menu;
    };
    fileMenu_ = fill(QStringLiteral("文件(&F)"), kFileMenu, std::size(kFileMenu));
    recentPlaceholder_ = action(kFileRecent);
    fill(QStringLiteral("编辑(&E)"), kEditMenu, std::size(kEditMenu));
    fill(QStringLiteral("查看(&V)"), kViewMenu, std::size(kViewMenu));
    fill(QStringLiteral("墙体构造"), kConstructionMenu, std::size(kConstructionMenu));
    fill(QStringLiteral("计算分析"), kAnalysisMenu, std::size(kAnalysisMenu));
    fill(QStringLiteral("帮助(&H)"), kHelpMenu, std::size(kHelpMenu));
}

void CMainFrame::buildToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("工具栏"), this);
    toolBar_->setObjectName(QStringLiteral("toolBar128"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : kToolbar) {
        if (id == 0)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(action(id));
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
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

bool CMainFrame::runCommand(int id) {
    if (busy_ > 0)
        return false;
    updateCommandStates();
    ++busy_;
    const bool ran = ExecuteCommand(id, doc_, *host_);
    --busy_;
    updateCommandStates();
    return ran;
}

void CMainFrame::updateCommandStates() {
    for (const CommandInfo& info : CommandTable()) {
        QAction* a = action(info.id);
        if (!a)
            continue;
        a->setEnabled(busy_ == 0 && IsCommandEnabled(info.id, doc_));
        if (a->isCheckable())
            a->setChecked(IsCommandChecked(info.id, doc_));
    }
    for (const FrameItem& item : kFrameItems) {
        QAction* a = action(item.id);
        if (AlwaysDisabled(item.id))
            a->setEnabled(false);
        else
            a->setEnabled(busy_ == 0 || item.id == kViewToolbar || item.id == kViewStatusBar);
    }
    action(kViewToolbar)->setChecked(toolBar_ ? toolBar_->isVisibleTo(this) || !isVisible() : true);
    action(kViewStatusBar)->setChecked(statusBar()->isVisibleTo(this) || !isVisible());
    for (QAction* a : recentActions_)
        a->setEnabled(busy_ == 0);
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
    updateCommandStates();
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
    if (status)
        addRecentFile(path);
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
        a->setData(kFileRecent + 1 + i);
        connect(a, &QAction::triggered, this, [this, path] { openPath(path); });
        fileMenu_->insertAction(recentPlaceholder_, a);
        recentActions_.push_back(a);
    }
}

// --- window -----------------------------------------------------------------------------------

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
    dialog.exec();
}

void CMainFrame::showAbout() {
    AboutDialog about(this);
    about.exec();
}

} // namespace zelvin
