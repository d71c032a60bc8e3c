#pragma once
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

// The control of resource id `id` in a dialog.
template <class W = QWidget> W* ControlById(QWidget& dialog, int id) {
    return dialog.findChild<W*>(QStringLiteral("id%1").arg(id));
}

inline std::string TextOf(QWidget& dialog, int id) {
    auto* edit = ControlById<QLineEdit>(dialog, id);
    return edit ? edit->text().toStdString() : std::string("<no box ") + std::to_string(id) + ">";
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
