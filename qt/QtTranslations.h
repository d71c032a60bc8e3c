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

} // namespace zelvin
