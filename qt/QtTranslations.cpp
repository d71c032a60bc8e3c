#include "qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace zelvin {

bool IsChineseLocaleEnvironment() {
    const QByteArray all = qgetenv("LC_ALL"), lang = qgetenv("LANG");
    for (const char* category : {"LC_TIME", "LC_NUMERIC", "LC_MESSAGES"}) {
        QByteArray name = all.isEmpty() ? qgetenv(category) : all;
        if (name.isEmpty())
            name = lang;
        if (!name.startsWith("zh"))
            return false;
    }
    return true;
}

bool UseChineseLocale() {
    if (IsChineseLocaleEnvironment())
        return false;
    qputenv("LC_ALL", "zh_CN.UTF-8");
    return true;
}

QString InstallQtTranslations(QCoreApplication& app) {
    // System error texts (strerror) in the language of the desktop.
    std::setlocale(LC_MESSAGES, "");

    const QLocale system = QLocale::system();
    const bool traditional =
        system.language() == QLocale::Chinese &&
        (system.script() == QLocale::TraditionalChineseScript || system.territory() == QLocale::Taiwan ||
         system.territory() == QLocale::HongKong || system.territory() == QLocale::Macau);
    const QString name = traditional ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN");
    // Qt's texts formatted by the default locale (the file dialog's file types) follow it too.
    QLocale::setDefault(traditional
                            ? QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)
                            : QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    return name;
}

} // namespace zelvin
