// The desktop program: start-up, then the window's message loop.
#include "document/ProductNames.h"
#include "qt/QtTranslations.h"
#include "ui/CZelvinApp.h"
#include "ui/ScreenshotScript.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char** argv) {
    zelvin::UseChineseLocale(); // before Qt reads the locale
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(
        zelvin::kApplicationName.data(), static_cast<qsizetype>(zelvin::kApplicationName.size())));
    QApplication::setOrganizationName(QString::fromUtf8(
        zelvin::kOrganisationName.data(), static_cast<qsizetype>(zelvin::kOrganisationName.size())));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zelvin.svg")));
    QApplication::setDesktopFileName(QStringLiteral("zelvin"));
    zelvin::InstallQtTranslations(app);

    zelvin::CZelvinApp zelvinApp;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Hidden option for the documentation's pictures: --screenshots <folder>.
    QString screenshots;
    const qsizetype option = arguments.indexOf(QStringLiteral("--screenshots"));
    if (option >= 0 && option + 1 < arguments.size()) {
        screenshots = arguments[option + 1];
        arguments.remove(option, 2);
    }
    if (!zelvinApp.InitInstance(arguments))
        return 1;
    std::unique_ptr<zelvin::ScreenshotScript> script;
    if (!screenshots.isEmpty()) {
        script = std::make_unique<zelvin::ScreenshotScript>(
            zelvinApp, screenshots, qEnvironmentVariable("ZELVIN_SCREENSHOT_CITY", QStringLiteral("南京")),
            qEnvironmentVariable("ZELVIN_SCREENSHOT_PROJECT"));
        script->start();
    }
    return app.exec();
}
