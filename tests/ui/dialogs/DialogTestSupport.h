#pragma once
#include "ui/dialogs/DialogLayout.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace zelvin::test {

// The test program's QApplication: the one already made, or a new one on first use.
inline QApplication& DialogTestApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The widget of a form's control in its dialog (a member of the form's `controls`).
template <class W = QWidget> W* ControlById(QWidget& dialog, FormControl control) {
    return dialog.findChild<W*>(ControlObjectName(control));
}

// A button of a dialog by the result it gives (1 for 确定, 2 for 取消).
template <class W = QWidget> W* ControlById(QWidget& dialog, int id) {
    return dialog.findChild<W*>(ControlObjectName(id));
}

inline std::string TextOf(QWidget& dialog, FormControl control) {
    auto* edit = ControlById<QLineEdit>(dialog, control);
    return edit ? edit->text().toStdString() : std::string("<no box ") + std::to_string(control.key()) + ">";
}

// With ZELVIN_SCREENSHOT_DIR set, a picture of the dialog goes there as <name>.png.
inline void SaveScreenshot(QWidget& dialog, const char* name) {
    const char* dir = std::getenv("ZELVIN_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    dialog.adjustSize();
    dialog.show();
    QApplication::processEvents();
    dialog.grab().save(QString::fromUtf8(dir) + QStringLiteral("/") + QString::fromUtf8(name) +
                       QStringLiteral(".png"));
}

} // namespace zelvin::test
