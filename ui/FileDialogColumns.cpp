#include "ui/FileDialogColumns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace zelvin {

namespace {

constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Room around a text in a cell and a header section (margins and the sort arrow).
int Padding(const QTreeView& tree) {
    return 2 * tree.style()->pixelMetric(QStyle::PM_HeaderMargin) +
           tree.style()->pixelMetric(QStyle::PM_HeaderMarkSize) + 12;
}

// The widest of `texts` and the column's header.
int WidthOf(const QTreeView& tree, int column, std::initializer_list<QString> texts) {
    const QFontMetrics cell(tree.font());
    const QFontMetrics head(tree.header()->font());
    int width = head.horizontalAdvance(tree.model()->headerData(column, Qt::Horizontal).toString());
    for (const QString& t : texts)
        width = std::max(width, cell.horizontalAdvance(t));
    return width + Padding(tree);
}

void GiveNameTheRest(QTreeView& tree) {
    QHeaderView* header = tree.header();
    int others = 0;
    for (int c = 1; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            others += header->sectionSize(c);
    const int name = tree.viewport()->width() - others;
    header->resizeSection(0, std::max(name, header->sectionSize(0) / 2 + 60));
}

} // namespace

void FitFileDialogColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->model() || tree->header()->count() <= kDateColumn)
        return;
    QHeaderView* header = tree->header();
    // The longest texts the model writes: sizes and dates in the locale's own form.
    const QLocale locale = QLocale::system();
    const QDateTime late(QDate(2028, 12, 28), QTime(23, 58));
    header->resizeSection(kSizeColumn, WidthOf(*tree, kSizeColumn,
                                               {locale.formattedDataSize(1023LL * 1024 + 1000),
                                                locale.formattedDataSize(1023LL * 1024 * 1024 + 1000 * 1024),
                                                locale.formattedDataSize(1023LL * 1024 * 1024 * 1024)}));
    header->resizeSection(
        kTypeColumn, WidthOf(*tree, kTypeColumn, {QStringLiteral("Folder"), QStringLiteral("zld File")}));
    header->resizeSection(kDateColumn,
                          WidthOf(*tree, kDateColumn,
                                  {locale.toString(late, QLocale::ShortFormat),
                                   locale.toString(late, locale.dateTimeFormat(QLocale::ShortFormat))}));
    GiveNameTheRest(*tree);
    // Once a folder is read, what it holds.
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model && !dialog.property("zelvinColumnsFollow").toBool()) {
        dialog.setProperty("zelvinColumnsFollow", true);
        QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree] {
            for (int c : {kSizeColumn, kTypeColumn, kDateColumn}) {
                const int before = tree->header()->sectionSize(c);
                tree->resizeColumnToContents(c);
                tree->header()->resizeSection(c, std::max(before, tree->header()->sectionSize(c)));
            }
            GiveNameTheRest(*tree);
        });
    }
}

} // namespace zelvin
