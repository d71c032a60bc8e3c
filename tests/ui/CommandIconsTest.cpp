// Every toolbar button and menu item shows its picture: the icon named by the command's string
// id is in the program's resources and draws something at the toolbar's size.
#include "UiSession.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QToolBar>

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using testing::UiSession;

bool DrawsSomething(const QIcon& icon, const QSize& size) {
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST(CommandIcons, EveryToolbarButtonHasItsCommandsIconAndItDraws) {
    UiSession s;
    const QSize size = s.frame.toolBar()->iconSize();
    int buttons = 0;
    for (QAction* a : s.frame.toolBar()->actions()) {
        if (a->isSeparator())
            continue;
        ++buttons;
        const QString id = a->objectName();
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/") + id + QStringLiteral(".svg")))
            << id.toStdString();
        EXPECT_TRUE(DrawsSomething(a->icon(), size)) << id.toStdString();
    }
    EXPECT_GT(buttons, 0);
}

// An icon file of the source tree is in the resources and belongs to a command of the window
// (a renamed command would leave its icon behind), whose action shows it.
TEST(CommandIcons, EveryCommandIconIsInTheResourcesAndOnItsCommand) {
    UiSession s;
    const QStringList files = QDir(QStringLiteral(ZELVIN_SOURCE_DIR "/resources/icons"))
                                  .entryList({QStringLiteral("*.svg")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        const QString id = file.chopped(4);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/") + file)) << file.toStdString();
        // The application's own picture and the library tree's pictures are no command's.
        if (id == QStringLiteral("zelvin") || id.startsWith(QStringLiteral("tree-"))) {
            EXPECT_TRUE(DrawsSomething(QIcon(QStringLiteral(":/icons/") + file), QSize(16, 16)))
                << file.toStdString();
            continue;
        }
        const QAction* a = s.frame.action(id.toStdString());
        ASSERT_NE(a, nullptr) << "no command " << id.toStdString();
        EXPECT_TRUE(DrawsSomething(a->icon(), s.frame.toolBar()->iconSize())) << id.toStdString();
    }
}

} // namespace
} // namespace zelvin
