#include "qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace zelvin {

QString InstallQtTranslations(QCoreApplication& app) {
    // System error texts (strerror) in the language of the desktop.
    std::setlocale(LC_MESSAGES, "");

    const QLocale system = QLocale::system();
    const bool traditional =
        system.language() == QLocale::Chinese &&
        (system.script() == QLocale::TraditionalChineseScript || system.territory() == QLocale::Taiwan ||
         system.territory() == QLocale::HongKong || system.territory() == QLocale::Macau);
    const QString name = traditional ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN");
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    return name;
}

} // namespace zelvin
