#pragma once
// A desktop session for the tests: the data files in a scratch folder, one process state,
// document and main window, and a host whose dialogs are answered by the test (or, where no
// answer is set, by the real Qt dialogs).
#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/HarmonicForm.h"
#include "document/forms/LayerForm.h"
#include "document/forms/LayerProperties.h"
#include "document/forms/MaterialForm.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "ui/CMainFrame.h"
#include "ui/CZelvinView.h"
#include "ui/DesktopHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace zelvin::testing {

class ScriptedDesktopHost : public DesktopHost {
  public:
    using DesktopHost::DesktopHost;

    // Each answer sees the form after its initialisation and says how the dialog ends.
    std::function<bool(MaterialForm&)> material; // true: confirm
    std::function<bool(BoundaryForm&)> boundary; // true: confirm
    std::function<int(LayerForm&)> layer;        // LayerForm::kModify, kKeep or kDelete
    std::function<bool(HarmonicForm&)> harmonic; // true: confirm
    int materialDialogs = 0, boundaryDialogs = 0, layerDialogs = 0, harmonicDialogs = 0;
    // Where commands draw instead of the view, when set.
    DrawingSurface* commandSurface = nullptr;

    DrawingSurface* FirstViewSurface() override {
        return commandSurface ? commandSurface : DesktopHost::FirstViewSurface();
    }
    void ReleaseViewSurface() override {
        if (!commandSurface)
            DesktopHost::ReleaseViewSurface();
    }

    bool RunMaterialDialog(MaterialForm& form) override {
        ++materialDialogs;
        if (!material)
            return DesktopHost::RunMaterialDialog(form);
        form.OnInitDialog();
        if (material(form) && form.OnConfirm())
            return true;
        form.OnCancel();
        return false;
    }
    bool RunBoundaryDialog(BoundaryForm& form) override {
        ++boundaryDialogs;
        if (!boundary)
            return DesktopHost::RunBoundaryDialog(form);
        form.OnInitDialog();
        return boundary(form) && form.OnConfirm();
    }
    int RunLayerDialog(LayerForm& form) override {
        ++layerDialogs;
        if (!layer)
            return DesktopHost::RunLayerDialog(form);
        form.OnInitDialog();
        const int result = layer(form);
        if (result == LayerForm::kModify)
            return form.OnModify() ? LayerForm::kModify : LayerForm::kKeep;
        return result;
    }
    bool RunHarmonicDialog(HarmonicForm& form) override {
        ++harmonicDialogs;
        if (!harmonic)
            return DesktopHost::RunHarmonicDialog(form);
        form.OnInitDialog();
        return harmonic(form) && form.OnConfirm();
    }
};

class UiSession {
  public:
    UiSession() : doc(state), frame(doc), host(frame) {
        for (const char* name : {"Solar.bin", "Material.txt", "RecentM.txt"})
            QFile::copy(QStringLiteral(ZELVIN_BIN_DIR "/") + QLatin1String(name),
                        folder.filePath(QLatin1String(name)));
        state.SetDataDirectory(QFile::encodeName(folder.path()).toStdString() + "/");
        frame.setHost(&host);
        frame.resize(1600, 900);
        frame.show();
        (void)QTest::qWaitForWindowExposed(&frame);
        frame.view()->ensureLayout();
    }

    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // A layer from xLeft to xRight mm of recent material `material` with a name of its own,
    // added as a drag would add it. False when the layer set is full.
    bool addLayer(float xLeft, float xRight, const char* nameUtf8, int material) {
        Rect& set = doc.field().layerSet;
        state.selectedRecentMaterial = material;
        NewLayer n = MakeNewLayer(set, static_cast<int>(xRight - xLeft), state);
        n.record.xLeft = xLeft;
        n.record.xRight = xRight;
        n.record.conductivity = 0.81f;
        n.record.density = 1800;
        n.record.specificHeat = 1.05f;
        n.record.storageCoefficient = 10.63f;
        n.record.materialName = nameUtf8;
        return doc.field().AddLayer(n.record, n.flags) == 1;
    }
    CZelvinView& view() { return *frame.view(); }
    QWidget* viewport() { return frame.view()->viewport(); }
    bool enabled(std::string_view id) const { return frame.action(id)->isEnabled(); }
    bool checked(std::string_view id) const { return frame.action(id)->isChecked(); }

    // A left-button drag in the view, as the mouse does it.
    void drag(QPoint from, QPoint to) {
        QWidget* vp = viewport();
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(vp, (from + to) / 2);
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
    }

    QTemporaryDir folder;
    ProcessState state;
    CZelvinDoc doc;
    CMainFrame frame;
    ScriptedDesktopHost host;
};

// Runs `answer` on the next modal widget that appears (within a few seconds).
inline void WhenModalAppears(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer();
    auto* clock = new QElapsedTimer();
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            answer(modal);
        } else if (clock->elapsed() < 5000) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete clock;
    });
    timer->start();
}

inline QAbstractButton* ButtonWithText(QWidget* dialog, const QString& text) {
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace zelvin::testing

// Readable QStrings in the test messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
