#include "ui/ScreenshotScript.h"

#include "document/ProcessState.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/ConstructionCommands.h"
#include "document/data/UserMaterials.h"
#include "ui/BridgeWindow.h"
#include "ui/CMainFrame.h"
#include "ui/CZelvinApp.h"
#include "ui/CZelvinView.h"
#include "ui/dialogs/MaterialDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>

namespace zelvin {

namespace {

// The user's own material the picture of the material dialog shows: the library's XPS row
// kept under the user's name.
constexpr const char* kShownUserMaterial = "我的挤塑板XPS";

void Settle(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QImage ScreenImage() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

} // namespace

ScreenshotScript::ScreenshotScript(CZelvinApp& app, QString folder, QString city)
    : app_(app), folder_(std::move(folder)), city_(std::move(city)) {
    poller_.setInterval(150);
    connect(&poller_, &QTimer::timeout, this, &ScreenshotScript::poll);
}

void ScreenshotScript::start() {
    QDir().mkpath(folder_);
    QTimer::singleShot(200, this, &ScreenshotScript::step);
}

bool ScreenshotScript::save(const QImage& image, const char* name) {
    const QString path = QDir(folder_).filePath(QString::fromLatin1(name));
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "zelvin: could not save %s\n", qPrintable(path));
        failed_ = true;
        return false;
    }
    std::fprintf(stderr, "zelvin: saved %s\n", qPrintable(path));
    return true;
}

void ScreenshotScript::step() {
    CMainFrame& frame = app_.frame();
    switch (stage_++) {
    case 0: {
        app_.closeSplash();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            frame.setGeometry(screen->availableGeometry());
        frame.raise();
        frame.activateWindow();
        Settle(600);
        frame.view()->invalidate();
        Settle(300);
        save(frame.grab().toImage(), "main-window.png");
        break;
    }
    case 1:
        dialogHandled_ = false;
        poller_.start();
        frame.runCommand(kCommandBoundaryConditions);
        poller_.stop();
        if (!dialogHandled_) {
            std::fprintf(stderr, "zelvin: the boundary-conditions dialog did not appear\n");
            failed_ = true;
        }
        break;
    case 2:
        poller_.start();
        frame.runCommand(kCommandTemperature);
        poller_.stop();
        Settle(300);
        break;
    case 3:
        frame.runCommand(kCommandIndoorSide);
        Settle(500);
        save(frame.grab().toImage(), "indoor-side-chart.png");
        break;
    case 4: {
        // The material dialog with a material of the user's own library, found by the filter.
        std::vector<UserMaterial> users;
        const DataFileStatus added = AddUserMaterial(app_.state().userLibraryPath,
                                                     {kShownUserMaterial, 0.030f, 35, 1.38f, 1.10f}, users);
        if (!added.ok()) {
            std::fprintf(stderr, "zelvin: %s\n", added.message.c_str());
            failed_ = true;
        }
        dialogHandled_ = false;
        poller_.start();
        frame.runCommand(kCommandCreateLayer);
        poller_.stop();
        if (!dialogHandled_) {
            std::fprintf(stderr, "zelvin: the material dialog did not appear\n");
            failed_ = true;
        }
        break;
    }
    case 5: {
        // The thermal-bridge window: the slab-edge template of the sample wall, calculated, and
        // the picture it exports.
        if (QAction* open = frame.action(CMainFrame::kBridgeWindow))
            open->trigger(); // 计算分析 → 热桥计算
        BridgeWindow* bridge = frame.findChild<BridgeWindow*>();
        if (!bridge) {
            std::fprintf(stderr, "zelvin: the thermal-bridge window did not open\n");
            failed_ = true;
            break;
        }
        bridge->resize(1400, 800);
        bridge->makeTemplate(0);
        bridge->calculate();
        bridge->waitForCalculation();
        Settle(800);
        save(bridge->grab().toImage(), "bridge-window.png");
        if (!bridge->exportPicture(QDir(folder_).filePath(QStringLiteral("bridge-slab-edge.png")))) {
            std::fprintf(stderr, "zelvin: the thermal-bridge picture was not exported\n");
            failed_ = true;
        }
        bridge->hide(); // not closed: closing an unsaved model asks whether to save it
        break;
    }
    default:
        QCoreApplication::exit(failed_ ? 1 : 0);
        return;
    }
    QTimer::singleShot(100, this, &ScreenshotScript::step);
}

void ScreenshotScript::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    poller_.stop();
    if (qobject_cast<QMessageBox*>(modal))
        answerMessage(modal);
    else if (auto* material = qobject_cast<MaterialDialog*>(modal))
        answerMaterialDialog(material);
    else
        answerBoundaryDialog(modal);
    poller_.start();
}

void ScreenshotScript::answerBoundaryDialog(QWidget* dialog) {
    dialogHandled_ = true;
    // Choose the city in the dialog's list as a click would.
    for (QAbstractItemView* list : dialog->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = list->model();
        if (!model)
            continue;
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString().contains(city_)) {
                row = r;
                break;
            }
        }
        if (row < 0)
            continue;
        list->setCurrentIndex(model->index(row, 0));
        list->scrollTo(model->index(row, 0));
        break;
    }
    Settle(400);
    save(dialog->grab().toImage(), "boundary-dialog.png");
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text().contains(QStringLiteral("确认")) ||
            button->text().contains(QStringLiteral("确定"))) {
            button->click();
            return;
        }
    }
    std::fprintf(stderr, "zelvin: no confirm button in the boundary-conditions dialog\n");
    failed_ = true;
    dialog->close();
}

void ScreenshotScript::answerMaterialDialog(MaterialDialog* dialog) {
    dialogHandled_ = true;
    dialog->filter()->setText(QStringLiteral("XPS"));
    const QString name = QString::fromUtf8(kShownUserMaterial);
    const auto found = dialog->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) {
        std::fprintf(stderr, "zelvin: the user material is not in the tree\n");
        failed_ = true;
    } else {
        dialog->tree()->setCurrentItem(found.front());
    }
    Settle(400);
    save(dialog->grab().toImage(), "material-dialog.png");
    dialog->reject();
}

void ScreenshotScript::answerMessage(QWidget* box) {
    // Every message of the run is kept; the verdict is the last one.
    Settle(300);
    auto* message = qobject_cast<QMessageBox*>(box);
    std::fprintf(stderr, "zelvin: message: %s\n", qPrintable(message->text()));
    save(ScreenImage(), "verdict-message.png");
    message->accept();
}

} // namespace zelvin
