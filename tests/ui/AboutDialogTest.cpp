// 帮助 → 关于Zelvin: the about box names the licence the program is released under.
#include "ui/AboutDialog.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace zelvin {
namespace {

QString AllLabelTexts(const QWidget& widget) {
    QString texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts += label->text() + QLatin1Char('\n');
    return texts;
}

TEST(AboutDialog, NamesTheGplAndNoReservedRights) {
    AboutDialog about;
    const QString texts = AllLabelTexts(about);
    EXPECT_TRUE(texts.contains(QStringLiteral("GNU 通用公共许可证"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("第 3 版或")));
    EXPECT_TRUE(texts.contains(QStringLiteral("LICENSE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("不提供任何担保")));
    // A free program reserves no rights beyond the licence.
    EXPECT_FALSE(texts.contains(QStringLiteral("保留所有权利")));
}

} // namespace
} // namespace zelvin
