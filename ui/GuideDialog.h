#pragma once
#include <QDialog>

class QTextBrowser;

namespace zelvin {

// 帮助 → 使用说明: the user guide (docs/guide/README.md, built into the program) in a text
// browser; links to other files of the repository are not followed.
class GuideDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GuideDialog(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

} // namespace zelvin
