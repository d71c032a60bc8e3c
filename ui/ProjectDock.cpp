#include "ui/ProjectDock.h"

#include "document/CZelvinDoc.h"
#include "document/data/CityLookup.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/ProjectFile.h"
#include "platform/Messages.h"
#include "ui/CMainFrame.h"
#include "ui/dialogs/ConstructionPropertiesDialog.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/ProjectPropertiesDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

namespace zelvin {

namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

std::string U(const QString& s) {
    return s.toUtf8().toStdString();
}

// One edit of the project's list: the project before and after it, restored into the file.
class ProjectUndoCommand : public QUndoCommand {
  public:
    ProjectUndoCommand(ProjectSession& session, std::function<void()> changed, const QString& text,
                       Project before, Project after)
        : QUndoCommand(text), session_(session), changed_(std::move(changed)), before_(std::move(before)),
          after_(std::move(after)) {}
    void undo() override { restore(before_); }
    void redo() override {
        if (!pushed_) { // the edit is done already when it is pushed
            pushed_ = true;
            return;
        }
        restore(after_);
    }

  private:
    void restore(const Project& p) {
        std::string message;
        if (!session_.Restore(p, message))
            ShowMessage(message, MessageKind::warning);
        changed_();
    }
    ProjectSession& session_;
    std::function<void()> changed_;
    Project before_, after_;
    bool pushed_ = false;
};

QString OrientationText(const ProjectConstruction& c) {
    QString text;
    for (int o : c.orientations)
        text += Q(OrientationName(o));
    return text.isEmpty() ? QStringLiteral("—") : text;
}

} // namespace

ProjectDock::ProjectDock(CMainFrame& frame) : QDockWidget(QStringLiteral("工程"), &frame), frame_(frame) {
    setObjectName(QStringLiteral("projectDock"));
    undoStack_ = new QUndoStack(this);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    heading_ = new QLabel(QStringLiteral("未打开工程"), body);
    heading_->setWordWrap(true);
    layout->addWidget(heading_);
    table_ = new QTableWidget(0, kColumns, body);
    table_->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("朝向"),
                                       QStringLiteral("K"), QStringLiteral("K_m"), QStringLiteral("D"),
                                       QStringLiteral("夏季"), QStringLiteral("冬季"), QStringLiteral("结露"),
                                       QStringLiteral("节能")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeaderItem(kK)->setToolTip(
        QStringLiteral("传热系数 W/(m²·K)：λc，按构造类型的冬季内、外表面换热阻"));
    table_->horizontalHeaderItem(kKm)->setToolTip(
        QStringLiteral("平均传热系数 K_m = K + Σψ·l/A W/(m²·K)：计入构造所列的热桥，节能限值按它验算"));
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { openCurrent(); });
    layout->addWidget(table_, 1);

    auto* buttons = new QGridLayout;
    const struct {
        const char* text;
        std::function<void()> run;
    } actions[] = {
        {"新建工程…", [this] { frame_.newProjectWithDialog(); }},
        {"打开工程…", [this] { frame_.openProjectWithDialog(); }},
        {"打开构造", [this] { openCurrent(); }},
        {"添加…", [this] { askAdd(); }},
        {"复制…", [this] { askDuplicate(); }},
        {"重命名…", [this] { askRename(); }},
        {"删除", [this] { removeCurrent(); }},
        {"上移", [this] { moveCurrent(-1); }},
        {"下移", [this] { moveCurrent(1); }},
        {"撤消", [this] { undoStack_->undo(); }},
        {"重做", [this] { undoStack_->redo(); }},
        {"限值…", [this] { askLimit(); }},
        {"重新验算", [this] { refreshChecks(); }},
        {"导出工程计算书…", [this] { askExportSheet(); }},
        {"工程属性…", [this] { askProjectProperties(); }},
        {"构造属性…", [this] { askConstructionProperties(); }},
    };
    int i = 0;
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.text), body);
        b->setObjectName(QStringLiteral("projectButton%1").arg(i));
        connect(b, &QPushButton::clicked, this, a.run);
        buttons->addWidget(b, i / 4, i % 4);
        ++i;
    }
    layout->addLayout(buttons);
    setWidget(body);
}

ProjectDock::~ProjectDock() = default;

const EnvelopeCheck* ProjectDock::envelopeCheck() {
    if (!check_) {
        auto check = std::make_unique<EnvelopeCheck>();
        std::string error;
        const ProcessState& state = frame_.document().state();
        if (!check->Load(state.dataDirectory, state.userLibraryPath, error)) {
            ShowMessage(error, MessageKind::warning);
            return nullptr;
        }
        check_ = std::move(check);
    }
    return check_.get();
}

bool ProjectDock::openProject(const QString& path) {
    return showOpened(session_.Open(U(path)));
}

bool ProjectDock::createProject(const QString& path, const Project& project) {
    return showOpened(session_.Create(U(path), project));
}

bool ProjectDock::showOpened(const FileStatus& opened) {
    if (!opened) {
        ShowMessage(opened.message, MessageKind::warning);
        return false;
    }
    undoStack_->clear();
    show();
    refreshChecks();
    return true;
}

void ProjectDock::refreshChecks() {
    if (session_.isOpen())
        if (const EnvelopeCheck* check = envelopeCheck())
            session_.CheckAll(*check, frame_.document().state().dataDirectory);
    fill();
}

namespace {

// The bridges behind a construction's K_m, one line each.
QString BridgeTip(const ConstructionResult& result) {
    QStringList lines;
    for (const ConstructionBridge& b : result.bridges) {
        QString line = Q(b.name) + QStringLiteral("（") + Q(b.source) + QStringLiteral("）：");
        if (b.figures.psi && b.lengthPerArea)
            line += QStringLiteral("ψ = %1 W/(m·K)，l/A = %2 m/m²")
                        .arg(*b.figures.psi, 0, 'f', 3)
                        .arg(*b.lengthPerArea, 0, 'f', 3);
        else
            line += Q(b.error);
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ProjectDock::fill() {
    const int keep = currentRow();
    table_->setRowCount(0);
    if (!session_.isOpen()) {
        heading_->setText(QStringLiteral("未打开工程"));
        return;
    }
    const Project& p = session_.project();
    QString heading =
        Q(p.name) + QStringLiteral("　") + Q(p.city) + QStringLiteral("　") + Q(BuildingName(p.building));
    if (p.storeys)
        heading += QStringLiteral("　%1 层").arg(*p.storeys);
    if (check_)
        heading += QStringLiteral("\n") + Q(check_->ZoneNote(p.city, p.zone));
    heading_->setText(heading);
    const std::vector<ConstructionResult>& results = session_.results();
    const int open = session_.IndexOfSection(frame_.document().pathName());
    table_->setRowCount(static_cast<int>(p.constructions.size()));
    for (int r = 0; r < static_cast<int>(p.constructions.size()); ++r) {
        const ProjectConstruction& c = p.constructions[static_cast<std::size_t>(r)];
        const ConstructionResult* result =
            r < static_cast<int>(results.size()) ? &results[static_cast<std::size_t>(r)] : nullptr;
        QStringList cells{Q(c.name), Q(KindName(c.kind)), OrientationText(c)};
        if (result && result->ok)
            cells << QString::number(result->K, 'f', 3)
                  << (result->Km ? QString::number(*result->Km, 'f', 3) : QStringLiteral("—"))
                  << QString::number(result->D, 'f', 2);
        else
            cells << QStringLiteral("—") << QStringLiteral("—") << QStringLiteral("—");
        for (CheckKind k : {CheckKind::Summer, CheckKind::Winter, CheckKind::Condensation, CheckKind::Energy})
            cells << (result ? Q(CheckMark(*result, k)) : QStringLiteral("…"));
        for (int col = 0; col < kColumns; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            if (col >= kSummer)
                item->setTextAlignment(Qt::AlignCenter);
            if (col >= kK && col <= kD)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (cells[col] == QStringLiteral("✗"))
                item->setForeground(QColor(0xC0, 0x20, 0x20));
            else if (cells[col] == QStringLiteral("✓"))
                item->setForeground(QColor(0x20, 0x80, 0x20));
            if (r == open) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            if (col == kName && result && !result->error.empty())
                item->setToolTip(Q(result->error));
            if (col == kKm && result && !result->bridges.empty())
                item->setToolTip(BridgeTip(*result));
            table_->setItem(r, col, item);
        }
    }
    if (keep >= 0 && keep < table_->rowCount())
        table_->selectRow(keep);
    // Wide enough for every column, as the layer table is.
    table_->resizeColumnsToContents();
    int width = table_->frameWidth() * 2 + 8;
    for (int c = 0; c < kColumns; ++c)
        width += table_->columnWidth(c);
    if (this->width() < width + 12)
        frame_.resizeDocks({this}, {width + 12}, Qt::Horizontal);
}

int ProjectDock::currentRow() const {
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void ProjectDock::selectRow(int row) {
    table_->selectRow(row);
}

bool ProjectDock::runEdit(const QString& label, const std::function<bool(std::string& message)>& edit,
                          bool onlyWhenChanged) {
    const Project before = session_.project();
    std::string message;
    if (!edit(message)) {
        if (!message.empty())
            ShowMessage(message, MessageKind::warning);
        return false;
    }
    if (!onlyWhenChanged || session_.project() != before)
        undoStack_->push(new ProjectUndoCommand(
            session_, [this] { refreshChecks(); }, label, before, session_.project()));
    refreshChecks();
    return true;
}

bool ProjectDock::addConstruction(const QString& sectionPath, const QString& name, ConstructionKind kind) {
    if (!session_.isOpen())
        return false;
    // The section must open as the single-section program opens it.
    {
        ScopedMessageRecorder quiet;
        ProcessState state;
        state.SetDataDirectory(frame_.document().state().dataDirectory);
        CZelvinDoc probe(state);
        if (const FileStatus s = probe.OnOpenDocument(U(sectionPath)); !s) {
            ShowMessage(s.message, MessageKind::warning);
            return false;
        }
    }
    if (!runEdit(QStringLiteral("添加构造"), [&](std::string& message) {
            return session_.Add(U(name), kind, U(sectionPath), 1, message);
        }))
        return false;
    selectRow(table_->rowCount() - 1);
    return true;
}

bool ProjectDock::duplicateCurrent(const QString& name, const QString& sectionPath) {
    const int row = currentRow();
    if (row < 0)
        return false;
    if (!runEdit(QStringLiteral("复制构造"), [&](std::string& message) {
            return session_.Duplicate(row, U(name), U(sectionPath), frame_.document().state().dataDirectory,
                                      message);
        }))
        return false;
    selectRow(row + 1);
    return true;
}

bool ProjectDock::renameCurrent(const QString& name) {
    const int row = currentRow();
    if (row < 0)
        return false;
    return runEdit(QStringLiteral("重命名构造"),
                   [&](std::string& message) { return session_.Rename(row, U(name), message); });
}

bool ProjectDock::removeCurrent() {
    const int row = currentRow();
    if (row < 0)
        return false;
    return runEdit(QStringLiteral("删除构造"),
                   [&](std::string& message) { return session_.Remove(row, message); });
}

bool ProjectDock::moveCurrent(int direction) {
    const int row = currentRow();
    if (row < 0)
        return false;
    if (!runEdit(direction < 0 ? QStringLiteral("上移构造") : QStringLiteral("下移构造"),
                 [&](std::string& message) { return session_.Move(row, direction, message); }))
        return false;
    selectRow(row + direction);
    return true;
}

bool ProjectDock::setCurrentLimit(const std::optional<TypedLimit>& limit) {
    const int row = currentRow();
    if (row < 0)
        return false;
    if (!runEdit(QStringLiteral("构造的限值"),
                 [&](std::string& message) { return session_.SetLimit(row, limit, message); }))
        return false;
    selectRow(row);
    return true;
}

bool ProjectDock::setProjectFields(const Project& fields) {
    if (!session_.isOpen())
        return false;
    Project changed = fields;
    // The city is stored as the climate data spells it, so the checks find it again.
    ClimateDatabase climate;
    const DataFileStatus status =
        LoadClimateDatabase(frame_.document().state().climateDatabasePath(), climate);
    if (status.missing()) {
        ShowMessage(status.message, MessageKind::warning);
        return false;
    }
    const int city = FindCity(climate, fields.city);
    if (city < 0) {
        ShowMessage("气象数据中没有城市“" + fields.city + "”。", MessageKind::warning);
        return false;
    }
    const ClimateCity& found = climate.cities[static_cast<std::size_t>(city)];
    changed.city = found.name;
    return runEdit(
        QStringLiteral("工程属性"),
        [&](std::string& message) { return session_.SetFields(changed, message); }, true);
}

bool ProjectDock::setCurrentConstruction(const ProjectConstruction& changed) {
    const int row = currentRow();
    if (row < 0)
        return false;
    if (!runEdit(
            QStringLiteral("构造属性"),
            [&](std::string& message) { return session_.SetConstruction(row, changed, message); }, true))
        return false;
    selectRow(row);
    return true;
}

void ProjectDock::askProjectProperties() {
    if (!session_.isOpen())
        return;
    ProjectPropertiesDialog dialog(session_.project(), this);
    FitDialogToScreen(dialog);
    if (dialog.exec() == QDialog::Accepted)
        setProjectFields(dialog.fields());
}

void ProjectDock::askConstructionProperties() {
    const int row = currentRow();
    if (row < 0)
        return;
    ConstructionPropertiesDialog dialog(session_.project().constructions[static_cast<std::size_t>(row)], this,
                                        Q(session_.path()));
    FitDialogToScreen(dialog);
    ProjectConstruction changed;
    QString why;
    if (dialog.exec() == QDialog::Accepted && dialog.readConstruction(changed, why))
        setCurrentConstruction(changed);
}

void ProjectDock::askLimit() {
    const int row = currentRow();
    if (row < 0)
        return;
    const ProjectConstruction& c = session_.project().constructions[static_cast<std::size_t>(row)];
    const bool byR = KindInfo(c.kind).insulationOnlyR;
    bool ok = false;
    const double value = QInputDialog::getDouble(
        this, QStringLiteral("构造的节能限值"),
        (byR ? QStringLiteral("保温层热阻 R 限值 m²·K/W") : QStringLiteral("传热系数 K 限值 W/(m²·K)")) +
            QStringLiteral("（0：采用限值表）："),
        c.limit ? c.limit->value : 0.0, 0.0, 100.0, 3, &ok);
    if (!ok)
        return;
    if (value <= 0) {
        setCurrentLimit(std::nullopt);
        return;
    }
    const QString note =
        QInputDialog::getText(this, QStringLiteral("构造的节能限值"), QStringLiteral("限值的来源："),
                              QLineEdit::Normal, c.limit ? Q(c.limit->note) : QString(), &ok);
    if (ok)
        setCurrentLimit(TypedLimit{value, U(note)});
}

bool ProjectDock::openCurrent() {
    const int row = currentRow();
    if (row < 0)
        return false;
    const bool opened = frame_.openPath(Q(session_.SectionPath(row)));
    fill();
    return opened;
}

bool ProjectDock::constructionOfDocument(ProjectConstruction& construction, EnvelopeContext& context) {
    if (!session_.isOpen())
        return false;
    const int i = session_.IndexOfSection(frame_.document().pathName());
    const EnvelopeCheck* check = envelopeCheck();
    if (i < 0 || !check)
        return false;
    construction = session_.project().constructions[static_cast<std::size_t>(i)];
    context = session_.Context(*check);
    return true;
}

void ProjectDock::askAdd() {
    if (!session_.isOpen())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("添加构造"),
                                                      QFileInfo(Q(session_.path())).absolutePath(),
                                                      QStringLiteral("构造文件 (*.zld)"));
    if (path.isEmpty())
        return;
    QStringList kinds;
    for (const ConstructionKindInfo& k : ConstructionKinds())
        kinds << Q(k.name);
    bool ok = false;
    const QString kind = QInputDialog::getItem(this, QStringLiteral("添加构造"), QStringLiteral("类型："),
                                               kinds, 0, false, &ok);
    if (!ok)
        return;
    const QString name = QInputDialog::getText(this, QStringLiteral("添加构造"), QStringLiteral("名称："),
                                               QLineEdit::Normal, QFileInfo(path).completeBaseName(), &ok);
    if (!ok)
        return;
    addConstruction(path, name, ConstructionKinds()[static_cast<std::size_t>(kinds.indexOf(kind))].kind);
}

void ProjectDock::askDuplicate() {
    const int row = currentRow();
    if (row < 0)
        return;
    const ProjectConstruction& c = session_.project().constructions[static_cast<std::size_t>(row)];
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("复制构造"), QStringLiteral("新构造的名称："),
                              QLineEdit::Normal, Q(c.name) + QStringLiteral("（副本）"), &ok);
    if (!ok)
        return;
    const QFileInfo original(Q(session_.SectionPath(row)));
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("复制的构造保存为"),
                                     original.absolutePath() + QStringLiteral("/") +
                                         original.completeBaseName() + QStringLiteral("-副本.zld"),
                                     QStringLiteral("构造文件 (*.zld)"));
    if (!path.isEmpty())
        duplicateCurrent(name, path);
}

bool ProjectDock::exportSheet(const QString& outputPath) {
    if (!session_.isOpen() || outputPath.isEmpty())
        return false;
    // The sheet is laid out by the drawing program, the one layout of every project sheet; the
    // paths go to it as arguments, never through a shell.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/zelvin-cli");
    const bool odt = outputPath.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive);
    QProcess process;
    process.start(program, {QStringLiteral("project"), QStringLiteral("report"), Q(session_.path()),
                            odt ? QStringLiteral("--odt") : QStringLiteral("--pdf"), outputPath,
                            QStringLiteral("--data-dir"), Q(frame_.document().state().dataDirectory)});
    if (!process.waitForStarted(10000)) {
        ShowMessage("无法启动 " + U(program) + "，工程计算书未写出。", MessageKind::warning);
        return false;
    }
    setCursor(Qt::WaitCursor);
    process.waitForFinished(300000);
    unsetCursor();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ShowMessage("工程计算书未写出：" + U(QString::fromUtf8(process.readAllStandardError()).trimmed()),
                    MessageKind::warning);
        return false;
    }
    ShowMessage("工程计算书已写入 " + U(outputPath) + "。");
    return true;
}

void ProjectDock::askExportSheet() {
    if (!session_.isOpen())
        return;
    const QFileInfo project(Q(session_.path()));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出工程计算书"),
                                                      project.absolutePath() + QStringLiteral("/") +
                                                          project.completeBaseName() + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf);;ODF 文本 (*.odt)"));
    if (!path.isEmpty())
        exportSheet(path);
}

void ProjectDock::askRename() {
    const int row = currentRow();
    if (row < 0)
        return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("重命名构造"), QStringLiteral("名称："), QLineEdit::Normal,
                              Q(session_.project().constructions[static_cast<std::size_t>(row)].name), &ok);
    if (ok)
        renameCurrent(name);
}

} // namespace zelvin
