#include "ui/CZelvinApp.h"

#include "ui/FileDialogColumns.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/io/UserDataFolder.h"
#include "platform/Messages.h"
#include "qt/QtMessageHooks.h"
#include "ui/CMainFrame.h"
#include "ui/CZelvinView.h"
#include "ui/ProjectDock.h"
#include "ui/SplashWindow.h"

#include <QTableWidget>

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace zelvin {

CZelvinApp::CZelvinApp() : state_(std::make_unique<ProcessState>()) {
    doc_ = std::make_unique<CZelvinDoc>(*state_);
    idleTimer_.setSingleShot(true);
    connect(&idleTimer_, &QTimer::timeout, this, &CZelvinApp::onIdle);
}

CZelvinApp::~CZelvinApp() {
    if (qApp)
        qApp->removeEventFilter(this);
    if (hooks_)
        SetMessageHook(std::move(qtMessageHook_));
    closeSplash();
    frame_.reset();
}

std::string CZelvinApp::ProgramFolder() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
}

std::string CZelvinApp::UserDataFolder() {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (home.isEmpty())
        return {};
    const std::string dataHome = QFile::encodeName(home).toStdString();
    const std::string folder = UserDataFolderIn(dataHome), old = OldUserDataFolderIn(dataHome);
    // The files of the folder earlier versions used move here on the first start. A file that
    // cannot be moved stays where it was, is named, and is tried again on the next start.
    if (const DataFileStatus moved = MoveOldUserData(old, folder); !moved.ok())
        ShowMessage(moved.message + "\n该文件仍留在原文件夹中，下次启动时再试。", MessageKind::warning);
    return folder;
}

void CZelvinApp::UseUserDataFolder(ProcessState& state, const std::string& folderWithSlash) {
    if (folderWithSlash.empty())
        return;
    // A folder that cannot be made is used all the same: the shipped list is read instead,
    // and the save says that the user's copy cannot be written.
    (void)PrepareUserDataFolder(folderWithSlash, state.shippedRecentListPath());
    state.SetUserDataDirectory(folderWithSlash);
}

bool CZelvinApp::InitInstance(const QStringList& arguments, bool showSplash, bool maximised) {
    // The splash first, painted at once, and the start tick.
    if (showSplash) {
        splash_ = new SplashWindow();
        splash_->show();
        splash_->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    startTick_.start();
    qApp->installEventFilter(this);

    hooks_ = std::make_unique<QtMessageHooks>();
    frame_ = std::make_unique<CMainFrame>(*doc_);
    // A message shown while a command draws (the verdict at the end of a run) comes over
    // everything the command has drawn so far.
    qtMessageHook_ = SetMessageHook([this](std::string_view text) {
        if (frame_)
            frame_->view()->viewport()->update();
        QtMessageHooks::ShowMessageBox(text, nullptr, CurrentMessageKind());
    });

    // The shipped data files live beside the program file, which is only read; the user's
    // own files (the recent list, the user library) in the user's data folder, seeded from the
    // shipped copy on the first start. Known before the document opens, so that what it
    // shows at once (the layer table's vapour permeabilities) finds the shipped tables.
    state_->SetDataDirectory(ProgramFolder());
    UseUserDataFolder(*state_, UserDataFolder());

    // A file named on the command line is opened; otherwise a new document.
    QString file;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            file = argument;
            break;
        }
    }
    bool ok = true;
    if (file.endsWith(QStringLiteral(".zelvin-project"))) {
        // A project: its dock lists the constructions, the first one opens in the window.
        ok = frame_->newDocument();
        if (frame_->projectDock()->openProject(QFileInfo(file).absoluteFilePath()) &&
            frame_->projectDock()->table()->rowCount() > 0) {
            frame_->projectDock()->selectRow(0);
            frame_->projectDock()->openCurrent();
        }
    } else if (file.isEmpty()) {
        ok = frame_->newDocument();
    } else {
        ok = frame_->openPath(QFileInfo(file).absoluteFilePath());
    }
    if (!ok && file.isEmpty())
        return false;
    // A file that does not open leaves a new, empty document (its message has been shown).

    // The main window, files dropped on it are opened (the frame accepts drops).
    // The window takes the screen before it is shown, so that its first paint, which lays
    // out the scrolling, sees the maximised client area even before the window manager has
    // answered.
    if (maximised) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            frame_->setGeometry(screen->availableGeometry());
        frame_->showMaximized();
    } else {
        frame_->show();
    }
    if (splash_)
        splash_->raise();

    if (splash_)
        idleTimer_.start(kSplashMilliseconds + 1);
    return true;
}

void CZelvinApp::closeSplash() {
    idleTimer_.stop();
    if (!splash_)
        return;
    SplashWindow* splash = splash_;
    splash_ = nullptr;
    splash->hide();
    splash->deleteLater();
    if (frame_)
        frame_->update();
}

void CZelvinApp::onIdle() {
    if (!splash_)
        return;
    if (startTick_.elapsed() <= kSplashMilliseconds) {
        idleTimer_.start(static_cast<int>(kSplashMilliseconds + 1 - startTick_.elapsed()));
        return;
    }
    closeSplash();
}

bool CZelvinApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            FitFileDialogColumns(*dialog);
    if (splash_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            // Only the window's own press, not each widget's propagated copy.
            if (watched->isWidgetType())
                closeSplash();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelvin
