#pragma once
#include <QString>

class QCoreApplication;

namespace zelvin {

// Qt's own texts (standard buttons, file and print dialogs, context menus) in Chinese, and
// the system locale's message texts for system errors. The program's own texts are all
// Chinese, so a desktop whose locale is not Chinese gets Qt's Simplified Chinese texts too;
// a Traditional Chinese locale gets Qt's Traditional Chinese. Returns the name of the
// translation loaded ("qtbase_zh_CN"), or an empty string when none could be loaded (the
// program then shows Qt's English texts and goes on).
QString InstallQtTranslations(QCoreApplication& app);

// Qt formats the dates, sizes and file types of its own dialogs by its system locale, which it
// reads once from LC_ALL, else LC_TIME / LC_NUMERIC / LC_MESSAGES, else LANG. Whether each of
// those names a Chinese locale ("zh_CN.UTF-8", "zh_TW"...).
bool IsChineseLocaleEnvironment();

// Called before the QApplication is made: an environment that is not Chinese (C, POSIX,
// en_US...) gets LC_ALL=zh_CN.UTF-8, so that Qt's dialogs speak the program's language
// whatever the desktop is set to; a Chinese one is kept as it is. True when it changed it.
bool UseChineseLocale();

} // namespace zelvin
