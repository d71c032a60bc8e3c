// The main() of ui_tests: one QApplication on the offscreen platform for every test of the
// desktop program and its dialogs, and per-user settings and data kept in a scratch folder so
// the tests never touch the user's recent-file list, recent materials or own library. Qt's
// locale and texts are set up as the program sets them.
#include "qt/QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    zelvin::UseChineseLocale(); // before anything asks Qt for the locale
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsDir;
    if (settingsDir.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(settingsDir.path() + QStringLiteral("/data")));
    }
    QApplication app(argc, argv);
    zelvin::InstallQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
