#include "ui/dialogs/SheetBridgesDialog.h"

#include "document/sheet/SheetBridges.h"
#include "platform/Messages.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/DialogLayout.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvin {

SheetBridgesDialog::SheetBridgesDialog(const std::vector<std::string>& entries,
                                       const std::string& documentPath, const ProcessState& state,
                                       QWidget* parent)
    : QDialog(parent), documentPath_(documentPath), state_(state) {
    PrepareDialog(*this, QStringLiteral("计算书热桥文件"));
    auto* note =
        MakeLabel(this, QStringLiteral("计算书“热桥验算”一节依次列出的热桥文件（导出或打印计算书时逐个计算；"
                                       "路径相对于本文档所在的文件夹）："));
    note->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("bridgeFiles"));
    list_->setMinimumSize(DialogUnits(font(), 260, 80));
    for (const std::string& entry : entries)
        addEntry(QString::fromStdString(entry));

    auto* add = new QPushButton(QStringLiteral("添加(&A)..."), this);
    add->setObjectName(QStringLiteral("addBridgeFile"));
    auto* remove = new QPushButton(QStringLiteral("移除(&R)"), this);
    remove->setObjectName(QStringLiteral("removeBridgeFile"));
    connect(add, &QPushButton::clicked, this, [this] {
        const QString folder = documentPath_.empty()
                                   ? QString()
                                   : QFileInfo(QString::fromStdString(documentPath_)).absolutePath();
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("添加热桥文件"), folder,
                                                          QStringLiteral("热桥文件 (*.zelvin-bridge.json)"));
        if (!path.isEmpty())
            addFile(path);
    });
    connect(remove, &QPushButton::clicked, this, &SheetBridgesDialog::removeCurrent);
    remove->setEnabled(list_->currentRow() >= 0);
    connect(list_, &QListWidget::currentRowChanged, remove,
            [remove](int row) { remove->setEnabled(row >= 0); });
    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(remove);
    side->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(list_, 1);
    row->addLayout(side);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);
    GuideDialog::Attach(*this, QStringLiteral("sheet.md#计算书热桥文件"));
}

void SheetBridgesDialog::addEntry(const QString& entry) {
    auto* item = new QListWidgetItem(entry, list_);
    item->setToolTip(QString::fromStdString(SheetBridgeEntryPath(documentPath_, entry.toStdString())));
}

std::vector<std::string> SheetBridgesDialog::entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_->count(); ++i)
        out.push_back(list_->item(i)->text().toStdString());
    return out;
}

bool SheetBridgesDialog::addFile(const QString& path) {
    const std::string local = QFile::encodeName(path).toStdString();
    if (const std::string fault = SheetBridgeFileFault(local, state_); !fault.empty()) {
        ShowMessage(fault, MessageKind::warning);
        return false;
    }
    const QString entry = QString::fromStdString(SheetBridgeEntryFor(documentPath_, local));
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->text() == entry) {
            list_->setCurrentRow(i);
            return false;
        }
    addEntry(entry);
    list_->setCurrentRow(list_->count() - 1);
    return true;
}

void SheetBridgesDialog::removeCurrent() {
    delete list_->takeItem(list_->currentRow());
}

} // namespace zelvin
