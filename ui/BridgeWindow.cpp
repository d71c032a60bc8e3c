#include "ui/BridgeWindow.h"

#include "qt/WindowArea.h"
#include "ui/dialogs/DialogLayout.h"

#include "bridge/BridgeSummary.h"
#include "bridge/BridgeTemplates.h"
#include "document/BridgeWall.h"
#include "document/CZelvinDoc.h"
#include "qt/ImageExport.h"
#include "qt/QPainterSurface.h"
#include "ui/GuideDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace zelvin {

namespace {

constexpr int kPictureWidth = 1500;
constexpr int kPictureHeight = 900;
constexpr int kEdgeGrip = 6;   // pixels from an edge of the selected rectangle that resize it
constexpr int kSnapPixels = 8; // an edge this near another rectangle's edge goes onto it

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

enum Column { kKind, kName, kValue, kResistance, kX, kY, kWidth, kHeight, kColumns };

} // namespace

BridgeCanvas::BridgeCanvas(BridgeWindow& window) : window_(window) {
    setMouseTracking(false);
    setMinimumSize(320, 240);
}

void BridgeCanvas::select(int rectangle) {
    if (rectangle == selected_)
        return;
    selected_ = rectangle;
    update();
    emit selectionChanged(rectangle);
}

void BridgeCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const BridgeModel& model = window_.editor().model();
    if (model.solids.empty()) {
        painter.drawText(rect(), Qt::AlignCenter, "模型中还没有矩形：从工具栏生成模板，或添加实体和环境");
        return;
    }
    view_ = FitBridgeView(model, 10, 10, width() - 20, height() - 20);
    {
        QPainterSurface surface(painter);
        DrawBridgeDetail(surface, model, window_.result(), view_);
    }
    const int shown = drag_ ? drag_->rectangle : selected_;
    if (shown >= 0 && shown < window_.editor().RectangleCount()) {
        const BridgeRectangle b = preview_ ? *preview_ : window_.editor().Box(shown);
        painter.setPen(QPen(Qt::red, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(view_.PixelX(b.x), view_.PixelY(b.top())),
                               QPoint(view_.PixelX(b.right()), view_.PixelY(b.y))));
    }
}

int BridgeCanvas::HitTest(const QPoint& p) const {
    const BridgeEditor& e = window_.editor();
    const int solids = static_cast<int>(e.model().solids.size());
    auto inside = [&](int k) {
        const BridgeRectangle& b = e.Box(k);
        return p.x() >= view_.PixelX(b.x) && p.x() <= view_.PixelX(b.right()) &&
               p.y() >= view_.PixelY(b.top()) && p.y() <= view_.PixelY(b.y);
    };
    // The solids first (the last laid on top), then the environments around them.
    for (int k = solids; k-- > 0;)
        if (inside(k))
            return k;
    for (int k = e.RectangleCount(); k-- > solids;)
        if (inside(k))
            return k;
    return -1;
}

void BridgeCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || window_.editor().model().solids.empty())
        return;
    // The view of the model as it is now (an edit since the last paint may have changed it).
    view_ = FitBridgeView(window_.editor().model(), 10, 10, width() - 20, height() - 20);
    const QPoint p = event->position().toPoint();
    Drag d;
    d.from = p;
    if (selected_ >= 0 && selected_ < window_.editor().RectangleCount()) {
        const BridgeRectangle& b = window_.editor().Box(selected_);
        const int l = view_.PixelX(b.x), r = view_.PixelX(b.right()), t = view_.PixelY(b.top()),
                  bo = view_.PixelY(b.y);
        const bool withinX = p.x() > l - kEdgeGrip && p.x() < r + kEdgeGrip;
        const bool withinY = p.y() > t - kEdgeGrip && p.y() < bo + kEdgeGrip;
        d.left = withinY && std::abs(p.x() - l) <= kEdgeGrip;
        d.right = withinY && std::abs(p.x() - r) <= kEdgeGrip;
        d.top = withinX && std::abs(p.y() - t) <= kEdgeGrip;
        d.bottom = withinX && std::abs(p.y() - bo) <= kEdgeGrip;
        if (d.left || d.right || d.top || d.bottom) {
            d.rectangle = selected_;
            d.start = b;
            drag_ = d;
            return;
        }
    }
    const int hit = HitTest(p);
    select(hit);
    if (hit < 0)
        return;
    d.rectangle = hit;
    d.start = window_.editor().Box(hit);
    d.left = d.right = d.top = d.bottom = true; // a move
    drag_ = d;
}

BridgeRectangle BridgeCanvas::Dragged(const QPoint& to) const {
    BridgeRectangle b = drag_->start;
    const double dx = (to.x() - drag_->from.x()) / view_.scale;
    const double dy = -(to.y() - drag_->from.y()) / view_.scale;
    const bool move = drag_->left && drag_->right && drag_->top && drag_->bottom;
    if (move) {
        b.x += dx;
        b.y += dy;
        return b;
    }
    if (drag_->left) {
        b.x += dx;
        b.width -= dx;
    }
    if (drag_->right)
        b.width += dx;
    if (drag_->bottom) {
        b.y += dy;
        b.height -= dy;
    }
    if (drag_->top)
        b.height += dy;
    return b;
}

void BridgeCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_)
        return;
    preview_ = Dragged(event->position().toPoint());
    update();
}

void BridgeCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_ || event->button() != Qt::LeftButton)
        return;
    const Drag d = *drag_;
    const BridgeRectangle b = Dragged(event->position().toPoint());
    drag_.reset();
    preview_.reset();
    if (event->position().toPoint() == d.from) {
        update();
        return;
    }
    const bool move = d.left && d.right && d.top && d.bottom;
    window_.edited(window_.editor().SetBox(d.rectangle, b, kSnapPixels / view_.scale,
                                           move ? "移动矩形" : "改变矩形大小"));
}

BridgeWindow::BridgeWindow(CZelvinDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    canvas_ = new BridgeCanvas(*this);
    table_ = new QTableWidget(0, kColumns);
    table_->setHorizontalHeaderLabels(
        {"类型", "材料 / 环境", "λ W/(m·K) / 温度 ℃", "表面换热阻 m²·K/W", "x mm", "y mm", "宽 mm", "高 mm"});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    figures_ = new QPlainTextEdit;
    figures_->setReadOnly(true);
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 3);
    layout->addWidget(figures_, 2);
    auto* split = new QSplitter;
    split->addWidget(canvas_);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    setCentralWidget(split);

    auto* tools = addToolBar("热桥");
    tools->addAction("打开...", this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, "打开热桥文件", {}, "热桥文件 (*.zelvin-bridge.json)");
        if (!path.isEmpty())
            openFile(path);
    });
    tools->addAction("保存", this, [this] {
        QString path = Text(editor_.path());
        if (path.isEmpty())
            path = QFileDialog::getSaveFileName(this, "保存热桥文件", "detail.zelvin-bridge.json",
                                                "热桥文件 (*.zelvin-bridge.json)");
        if (!path.isEmpty())
            saveFile(path);
    });
    tools->addSeparator();
    templates_ = new QComboBox;
    for (BridgeTemplateKind kind : AllBridgeTemplates())
        templates_->addItem(BridgeTemplateName(kind), static_cast<int>(kind));
    templates_->setToolTip("由当前文档的墙体构造生成常见热桥节点");
    tools->addWidget(templates_);
    tools->addAction("生成模板", this, [this] { makeTemplate(templates_->currentData().toInt()); });
    tools->addSeparator();
    tools->addAction("添加实体", this, [this] {
        const BridgeModel& m = editor_.model();
        const std::string name = m.materials.empty() ? "钢筋混凝土" : m.materials.front().name;
        const double lambda = m.materials.empty() ? 1.74 : m.materials.front().conductivity;
        edited(editor_.AddSolid(name, lambda, {0, 0, 100, 100}));
    });
    tools->addAction("添加环境", this, [this] {
        edited(editor_.AddEnvironment({"室外", -10, 0.04, {}, {-200, 0, 200, 100}}));
    });
    tools->addAction("删除", this, [this] {
        if (canvas_->selected() >= 0)
            edited(editor_.Remove(canvas_->selected()));
    });
    QAction* undo = tools->addAction("撤销", this, [this] {
        editor_.Undo();
        edited({});
    });
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = tools->addAction("重做", this, [this] {
        editor_.Redo();
        edited({});
    });
    redo->setShortcut(QKeySequence::Redo);
    tools->addSeparator();
    tools->addAction("计算", this, [this] { calculate(); })->setShortcut(Qt::Key_F5);
    tools->addAction("导出图片...", this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, "导出热桥图片", "bridge.png",
                                                          "PNG 图片 (*.png);;SVG 图片 (*.svg)");
        if (!path.isEmpty())
            exportPicture(path);
    });

    connect(canvas_, &BridgeCanvas::selectionChanged, this, [this](int rectangle) {
        if (!filling_ && rectangle >= 0 && rectangle < table_->rowCount())
            table_->selectRow(rectangle);
    });
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!filling_)
            canvas_->select(row);
    });
    connect(table_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { tableEdited(row, column); });
    // As large as it was made for, or as the screen holds.
    ResizeWithin(*this, QSize(1280, 760), AvailableForWindow(*this));
    refresh();
    GuideDialog::Attach(*this, QStringLiteral("bridge.md"));
}

BridgeWindow::~BridgeWindow() {
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void BridgeWindow::updateTitle() {
    const std::string& path = editor_.path();
    setWindowTitle(QString("热桥计算 - %1%2")
                       .arg(path.empty() ? QString("未命名") : Text(path))
                       .arg(editor_.modified() ? " *" : ""));
}

void BridgeWindow::edited(const std::string& refusal) {
    if (!refusal.empty()) {
        QMessageBox::warning(this, "热桥计算", Text(refusal));
        canvas_->update();
        return;
    }
    result_.reset(); // the figures were of the model before the edit
    refresh();
}

void BridgeWindow::refresh() {
    fillTable();
    if (canvas_->selected() >= editor_.RectangleCount())
        canvas_->select(-1);
    QString text;
    if (result_) {
        for (const std::string& line : BridgeSummaryLines(editor_.model(), *result_))
            text += Text(line) + "\n";
    } else {
        text = "按“计算”（F5）求温度场和热桥指标。";
    }
    figures_->setPlainText(text);
    canvas_->update();
    updateTitle();
}

void BridgeWindow::fillTable() {
    filling_ = true;
    const BridgeModel& m = editor_.model();
    table_->setRowCount(editor_.RectangleCount());
    auto set = [&](int row, int column, const QString& text, bool editable = true) {
        auto* item = new QTableWidgetItem(text);
        if (!editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table_->setItem(row, column, item);
    };
    for (int row = 0; row < editor_.RectangleCount(); ++row) {
        const BridgeRectangleRef r = editor_.Ref(row);
        const BridgeRectangle& b = editor_.Box(row);
        if (r.environment) {
            const BridgeEnvironment& e = m.environments[r.index];
            set(row, kKind, "环境", false);
            set(row, kName, Text(e.name));
            set(row, kValue, QString::number(e.temperature));
            set(row, kResistance, QString::number(e.surfaceResistance));
        } else {
            const BridgeMaterial& material = m.materials[m.solids[r.index].material];
            set(row, kKind, material.fromLibrary ? "实体（材料库）" : "实体", false);
            set(row, kName, Text(material.name));
            set(row, kValue, QString::number(material.conductivity));
            set(row, kResistance, "", false);
        }
        set(row, kX, QString::number(b.x));
        set(row, kY, QString::number(b.y));
        set(row, kWidth, QString::number(b.width));
        set(row, kHeight, QString::number(b.height));
    }
    filling_ = false;
}

void BridgeWindow::tableEdited(int row, int column) {
    if (filling_ || row < 0 || row >= editor_.RectangleCount())
        return;
    const QString text = table_->item(row, column)->text().trimmed();
    bool number = false;
    const double v = text.toDouble(&number);
    BridgeModel m = editor_.model();
    const BridgeRectangleRef r = editor_.Ref(row);
    BridgeRectangle& box = r.environment ? m.environments[r.index].box : m.solids[r.index].box;
    std::string refusal;
    if (column >= kX) {
        if (!number || !std::isfinite(v)) {
            refusal = "请输入数值";
        } else {
            double* fields[] = {&box.x, &box.y, &box.width, &box.height};
            *fields[column - kX] = v;
        }
    } else if (column == kName) {
        const std::string name = text.toStdString();
        if (name.empty()) {
            refusal = "名称不能为空";
        } else if (r.environment) {
            m.environments[r.index].name = name;
        } else {
            // Another name is another material, with the λ of the row.
            const double lambda = m.materials[m.solids[r.index].material].conductivity;
            m.solids[r.index].material = m.MaterialIndexOrAdd(name, lambda);
        }
    } else if (!number || !std::isfinite(v)) {
        refusal = "请输入数值";
    } else if (r.environment) {
        (column == kValue ? m.environments[r.index].temperature : m.environments[r.index].surfaceResistance) =
            v;
    } else {
        // The material's λ, typed: it no longer follows the library.
        BridgeMaterial& material = m.materials[m.solids[r.index].material];
        material.conductivity = material.enteredConductivity = v;
        material.fromLibrary = false;
        material.correctionFactor = 0;
    }
    if (refusal.empty())
        refusal = editor_.Apply("修改表格", m);
    if (!refusal.empty()) {
        QMessageBox::warning(this, "热桥计算", Text(refusal));
        fillTable();
        return;
    }
    edited({});
}

void BridgeWindow::openFile(const QString& path) {
    const ProcessState& s = doc_.state();
    const FileStatus status =
        editor_.Open(path.toStdString(), LoadBridgeLibraryLookup(s.materialLibraryPath, s.materialFactorsPath,
                                                                 s.userLibraryPath));
    if (!status) {
        QMessageBox::warning(this, "热桥计算", Text(status.message));
        return;
    }
    canvas_->select(-1);
    edited({});
}

bool BridgeWindow::saveFile(const QString& path) {
    const FileStatus status = editor_.SaveAs(path.toStdString());
    if (!status) {
        QMessageBox::warning(this, "热桥计算", Text(status.message));
        return false;
    }
    updateTitle();
    statusBar()->showMessage("已保存 " + path, 4000);
    return true;
}

void BridgeWindow::makeTemplate(int kind) {
    std::vector<BridgeWallLayer> layers;
    std::string error;
    if (!BridgeWallOfDocument(doc_, layers, error)) {
        QMessageBox::warning(this, "热桥计算", "当前文档的墙体构造不能用于模板：" + Text(error));
        return;
    }
    const BridgeModel model = MakeBridgeTemplate(static_cast<BridgeTemplateKind>(kind), layers, {}, error);
    if (!error.empty()) {
        QMessageBox::warning(this, "热桥计算", Text(error));
        return;
    }
    editor_.Replace(model, {});
    canvas_->select(-1);
    edited({});
}

void BridgeWindow::calculate() {
    if (calculating())
        return;
    const BridgeModel model = editor_.model();
    if (std::string why = CheckBridgeModel(model); !why.empty()) {
        QMessageBox::warning(this, "热桥计算", Text(why));
        return;
    }
    cancel_ = false;
    progress_ = new QProgressDialog("正在计算温度场……", "取消", 0, 100, this);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(400);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
    worker_ = std::thread([this, model] {
        BridgeOptions options;
        options.progress = [this](int level, std::int64_t cells) {
            QMetaObject::invokeMethod(
                this,
                [this, level, cells] {
                    if (progress_) {
                        progress_->setLabelText(
                            QString("正在计算第 %1 层网格（%2 个单元）……").arg(level + 1).arg(cells));
                        progress_->setValue(std::min(90, 10 + 15 * level));
                    }
                },
                Qt::QueuedConnection);
            return !cancel_.load();
        };
        auto result = std::make_shared<BridgeResult>(CalculateBridge(model, options));
        QMetaObject::invokeMethod(
            this, [this, result] { finished(std::move(*result)); }, Qt::QueuedConnection);
    });
}

void BridgeWindow::waitForCalculation() {
    while (calculating())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void BridgeWindow::finished(BridgeResult result) {
    if (worker_.joinable())
        worker_.join();
    if (progress_)
        progress_->deleteLater();
    if (result.cancelled) {
        statusBar()->showMessage("计算已取消", 4000);
        return;
    }
    if (!result.ok) {
        QMessageBox::warning(this, "热桥计算", Text(result.message));
        return;
    }
    result_ = std::move(result);
    refresh();
}

bool BridgeWindow::exportPicture(const QString& path) {
    const BridgeModel& model = editor_.model();
    const BridgeResult* r = result();
    const DrawFunction draw = [&](DrawingSurface& surface) {
        DrawBridgePicture(surface, model, r, kPictureWidth, kPictureHeight);
    };
    const std::string file = path.toStdString();
    const ExportResult written = path.endsWith(".svg", Qt::CaseInsensitive)
                                     ? ExportSvg(file, draw, kPictureWidth, kPictureHeight)
                                     : ExportPng(file, draw, kPictureWidth, kPictureHeight);
    if (!written) {
        QMessageBox::warning(this, "热桥计算", Text(written.message));
        return false;
    }
    statusBar()->showMessage("已导出 " + path, 4000);
    return true;
}

void BridgeWindow::closeEvent(QCloseEvent* event) {
    if (editor_.modified() && editor_.RectangleCount() > 0) {
        const auto answer =
            QMessageBox::question(this, "热桥计算", "热桥模型已修改，是否保存？",
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (answer == QMessageBox::Save) {
            QString path = Text(editor_.path());
            if (path.isEmpty())
                path = QFileDialog::getSaveFileName(this, "保存热桥文件", "detail.zelvin-bridge.json",
                                                    "热桥文件 (*.zelvin-bridge.json)");
            if (path.isEmpty() || !saveFile(path)) {
                event->ignore();
                return;
            }
        }
    }
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
    event->accept();
}

} // namespace zelvin
