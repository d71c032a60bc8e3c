// The desktop program: start-up, then the window's message loop.
#include "ui/CZelvinApp.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvin"));
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zelvin.svg")));
    QApplication::setDesktopFileName(QStringLiteral("zelvin"));

    zelvin::CZelvinApp zelvinApp;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!zelvinApp.InitInstance(arguments))
        return 1;
    return app.exec();
}
