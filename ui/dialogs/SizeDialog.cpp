#include "ui/dialogs/SizeDialog.h"

#include "qt/WindowArea.h"
#include "ui/dialogs/DialogLayout.h"

#include "document/CZelvinDoc.h"
#include "platform/Messages.h"
#include "ui/GuideDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelvin {

namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

} // namespace

SizeDialog::SizeDialog(CZelvinDoc& doc, int slot, ProjectConstruction construction, EnvelopeContext context,
                       CheckSelection selection, const EnvelopeCheck& check, const QString& note,
                       QWidget* parent)
    : QDialog(parent), doc_(doc), slot_(slot), construction_(std::move(construction)),
      context_(std::move(context)), selection_(selection), check_(check) {
    setObjectName(QStringLiteral("sizeDialog"));
    setWindowTitle(QStringLiteral("求满足要求的最小厚度"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("第 %1 层，%2，%3")
                                     .arg(slot + 1)
                                     .arg(Q(KindName(construction_.kind)))
                                     .arg(Q(context_.city)) +
                                 (note.isEmpty() ? QString() : QStringLiteral("\n") + note),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    step_ = new QLineEdit(QStringLiteral("10"), this);
    max_ = new QLineEdit(QStringLiteral("300"), this);
    form->addRow(QStringLiteral("步长（mm）："), step_);
    form->addRow(QStringLiteral("最大厚度（mm）："), max_);
    layout->addLayout(form);
    auto* search = new QPushButton(QStringLiteral("计算"), this);
    connect(search, &QPushButton::clicked, this, [this] { runSearch(); });
    layout->addWidget(search);
    table_ = new QTableWidget(0, 0, this);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table_, 1);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* apply = buttons->addButton(QStringLiteral("应用所选厚度"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(apply, &QPushButton::clicked, this, [this] { applyRow(table_->currentRow()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    GuideDialog::Attach(*this, QStringLiteral("calculations.md#求满足要求的最小厚度"));
    // The table scrolls: on a small screen the dialog is made smaller, its buttons on screen.
    FitDialogToScreen(*this);
    ResizeWithin(*this, QSize(760, 520), AvailableForWindow(*this));
}

bool SizeDialog::runSearch() {
    ThicknessSearchSettings settings;
    if (!ParseSearchLength(step_->text().toStdString(), settings.stepMm) ||
        !ParseSearchLength(max_->text().toStdString(), settings.maxMm)) {
        ShowMessage("步长和最大厚度必须是正数（mm）。", MessageKind::warning);
        return false;
    }
    std::string why;
    if (!SearchStepsFit(settings, why)) {
        ShowMessage("步长与最大厚度不合适：" + why, MessageKind::warning);
        return false;
    }
    setCursor(Qt::WaitCursor);
    search_ = SearchLayerThickness(doc_, slot_, settings, check_, construction_, context_, selection_);
    unsetCursor();
    if (!search_.ok) {
        ShowMessage(search_.error, MessageKind::warning);
        return false;
    }
    fill();
    return true;
}

void SizeDialog::fill() {
    table_->clear();
    const ThicknessStep* columns = nullptr;
    for (const ThicknessStep& s : search_.steps)
        if (s.result.ok) {
            columns = &s;
            break;
        }
    QStringList header{QStringLiteral("厚度/mm"), QStringLiteral("K"), QStringLiteral("D")};
    if (columns)
        for (const CheckRow& row : columns->result.checks)
            header << Q(CheckRowLabel(row));
    header << QStringLiteral("结论");
    table_->setColumnCount(header.size());
    table_->setHorizontalHeaderLabels(header);
    table_->setRowCount(static_cast<int>(search_.steps.size()));
    int found = -1;
    for (int r = 0; r < static_cast<int>(search_.steps.size()); ++r) {
        const ThicknessStep& s = search_.steps[static_cast<std::size_t>(r)];
        QStringList cells{Q(ThicknessText(s.thicknessMm))};
        if (s.result.ok) {
            cells << QString::number(s.result.K, 'f', 3) << QString::number(s.result.D, 'f', 2);
            for (const CheckRow& row : s.result.checks)
                cells << Q(CheckRowMargin(row));
        } else {
            cells << Q(s.result.error);
        }
        while (cells.size() < header.size() - 1)
            cells << QString();
        cells << (s.result.passed ? QStringLiteral("满足") : QStringLiteral("不满足"));
        if (search_.thicknessMm && s.thicknessMm == *search_.thicknessMm)
            found = r;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c + 1 == cells.size() ? Qt::AlignCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
            if (!s.result.passed)
                item->setForeground(QColor(0xC0, 0x20, 0x20));
            if (r == found) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            table_->setItem(r, c, item);
        }
    }
    QString summary =
        search_.thicknessMm
            ? QStringLiteral("满足要求的最小厚度：%1 mm").arg(Q(ThicknessText(*search_.thicknessMm)))
            : QStringLiteral("直到最大厚度都不满足要求。");
    for (const ThicknessFlip& f : search_.flips)
        if (!(search_.thicknessMm && f.passed && f.toMm == *search_.thicknessMm))
            summary += QStringLiteral("\n结果在 %1 mm 与 %2 mm 之间翻转为%3。")
                           .arg(Q(ThicknessText(f.fromMm)), Q(ThicknessText(f.toMm)),
                                f.passed ? QStringLiteral("满足") : QStringLiteral("不满足"));
    summary_->setText(summary);
    if (found >= 0)
        table_->selectRow(found);
}

bool SizeDialog::applyRow(int row) {
    if (row < 0 && search_.thicknessMm)
        for (int r = 0; r < static_cast<int>(search_.steps.size()); ++r)
            if (search_.steps[static_cast<std::size_t>(r)].thicknessMm == *search_.thicknessMm)
                row = r;
    if (row < 0 || row >= static_cast<int>(search_.steps.size()))
        return false;
    if (!ApplyLayerThickness(doc_, slot_, search_.steps[static_cast<std::size_t>(row)].thicknessMm))
        return false;
    accept();
    return true;
}

} // namespace zelvin
