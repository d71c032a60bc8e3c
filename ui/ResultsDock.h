#pragma once
#include <QDockWidget>

class QPlainTextEdit;

namespace zelvin {

class CZelvinDoc;

// The results pane beside the drawing ("计算结果"): the figures and verdicts of the last run of
// each check (ResultsSummaryText), read-only, to select and copy; refreshed with the commands.
class ResultsDock : public QDockWidget {
    Q_OBJECT
  public:
    explicit ResultsDock(QWidget* parent = nullptr);

    // Shows what `doc` holds now; the text is only replaced when it changed, so a selection
    // survives the refreshes that change nothing.
    void refresh(const CZelvinDoc& doc);
    QPlainTextEdit* text() const { return text_; }

  private:
    QPlainTextEdit* text_;
};

} // namespace zelvin
