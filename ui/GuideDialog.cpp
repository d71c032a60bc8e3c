#include "ui/GuideDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

static void RegisterGuideResources() {
    Q_INIT_RESOURCE(guide);
}

namespace zelvin {

GuideDialog::GuideDialog(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    RegisterGuideResources();
    setObjectName(QStringLiteral("guideDialog"));
    setWindowTitle(QStringLiteral("使用说明"));
    browser_->setObjectName(QStringLiteral("guideText"));
    browser_->setOpenLinks(false);
    browser_->setSource(QUrl(QStringLiteral("qrc:/guide/README.md")), QTextDocument::MarkdownResource);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addWidget(buttons);
    resize(720, 640);
}

} // namespace zelvin
