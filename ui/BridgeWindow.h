#pragma once
// The thermal-bridge window: the detail drawn to scale and edited with the mouse (move, resize,
// snapping to the other rectangles' edges) and in a table, the calculation on a thread of its
// own with progress and cancel, the temperature field with isotherms, legend and coldest point,
// the figures beside it, undo, PNG and SVG export, and the bridge file.
#include "bridge/BridgeDrawing.h"
#include "bridge/BridgeResult.h"
#include "document/BridgeEditor.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class QPlainTextEdit;
class QProgressDialog;
class QTableWidget;
class QComboBox;

namespace zelvin {

class CZelvinDoc;
class BridgeWindow;

// The drawing of the detail; the mouse edits it through the window's editor.
class BridgeCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit BridgeCanvas(BridgeWindow& window);
    int selected() const { return selected_; }
    void select(int rectangle);
    QSize sizeHint() const override { return {720, 640}; }

  signals:
    void selectionChanged(int rectangle);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Which edges a drag moves: all four (a move) or some of them (a resize).
    struct Drag {
        int rectangle = -1;
        bool left = false, right = false, bottom = false, top = false;
        QPoint from;
        BridgeRectangle start;
    };
    BridgeRectangle Dragged(const QPoint& to) const;
    int HitTest(const QPoint& p) const;

    BridgeWindow& window_;
    BridgeView view_;
    int selected_ = -1;
    std::optional<Drag> drag_;
    std::optional<BridgeRectangle> preview_;
};

class BridgeWindow : public QMainWindow {
    Q_OBJECT
  public:
    BridgeWindow(CZelvinDoc& doc, QWidget* parent = nullptr);
    ~BridgeWindow() override;

    BridgeEditor& editor() { return editor_; }
    // The result while it belongs to the model as it is (an edit drops it).
    const BridgeResult* result() const { return result_ ? &*result_ : nullptr; }
    // Applies an edit's outcome: a refusal is shown, a change redraws and refills.
    void edited(const std::string& refusal);

    // The actions, for the tests and the guide's pictures.
    void openFile(const QString& path);
    bool saveFile(const QString& path);
    void makeTemplate(int kind);
    void calculate();
    bool exportPicture(const QString& path);
    bool calculating() const { return worker_.joinable(); }
    void waitForCalculation();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void refresh();
    void fillTable();
    void tableEdited(int row, int column);
    void finished(BridgeResult result);
    void updateTitle();

    CZelvinDoc& doc_;
    BridgeEditor editor_;
    std::optional<BridgeResult> result_;
    BridgeCanvas* canvas_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPlainTextEdit* figures_ = nullptr;
    QComboBox* templates_ = nullptr;
    QPointer<QProgressDialog> progress_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool filling_ = false;
};

} // namespace zelvin
