#include "ui/AboutDialog.h"

#include "ui/ProductTexts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace zelvin {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog100"));
    setWindowTitle(QStringLiteral("关于 Zelvin"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/zelvin.svg")).pixmap(32, 32));
    auto* title = new QLabel(ProductVersionLine(), this);
    auto* rights = new QLabel(RightsNotice(), this);
    auto* licence = new QLabel(LicenceNotice(), this);
    licence->setObjectName(QStringLiteral("licenceNotice"));
    licence->setWordWrap(true);
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(22, 22, 22, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(rights, 1, 1);
    grid->addWidget(licence, 2, 1);
    grid->addWidget(buttons, 0, 2, 3, 1, Qt::AlignTop);
    setMinimumWidth(480);
}

} // namespace zelvin
