#pragma once
#include <QDialog>

namespace zelvin {

// The about box (dialog 100): icon, product title with the version, rights and licence notice.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace zelvin
