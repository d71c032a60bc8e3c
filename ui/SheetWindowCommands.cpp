#include "ui/SheetWindowCommands.h"

#include "document/CZelvinDoc.h"
#include "document/commands/CommandRules.h"
#include "document/forms/ProjectForm.h"
#include "document/sheet/CalculationSheetBuilder.h"
#include "document/sheet/SheetBridges.h"
#include "document/sheet/SheetChecks.h"
#include "platform/Messages.h"
#include "render/SheetFiles.h"
#include "render/SheetPages.h"
#include "ui/CMainFrame.h"
#include "ui/GuideDialog.h"
#include "ui/dialogs/ProjectDialog.h"
#include "ui/dialogs/SheetBridgesDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zelvin {

namespace {

constexpr std::string_view kFileMenu = "文件(&F)";
const QString kPdfFilter = QStringLiteral("PDF 文件 (*.pdf)");
const QString kOdtFilter = QStringLiteral("ODF 文本 (*.odt)");

Command CheckRow(std::string_view id, std::string_view text, std::string_view prompt,
                 bool SheetChecks::*check, int position) {
    return {.id = id,
            .text = text,
            .prompt = prompt,
            .enabled = rules::HasLayers,
            .whyDisabled = rules::WhyNoLayers,
            .checked = [check](const CZelvinDoc& doc) { return SheetChecksOf(doc).*check; },
            .run = [check](CZelvinDoc& doc, Host&) { ToggleSheetCheck(doc, check); },
            .menu = kFileMenu,
            .menuPosition = position,
            .separatorBefore = position == 44};
}

} // namespace

std::vector<Command> SheetWindowCommands::Rows() {
    return {
        CheckRow(kSheetSummer, "计算书含隔热验算",
                 "计算书包含夏季隔热验算（默认按城市的热工分区）\n计算书含隔热验算", &SheetChecks::summer,
                 44),
        CheckRow(kSheetWinter, "计算书含冬季保温验算",
                 "计算书包含冬季保温验算与内表面结露验算（默认按城市的热工分区）\n计算书含冬季保温验算",
                 &SheetChecks::winter, 45),
        CheckRow(kSheetCondensation, "计算书含内部冷凝验算",
                 "计算书包含内部冷凝验算（默认按城市的热工分区）\n计算书含内部冷凝验算",
                 &SheetChecks::condensation, 46),
        {.id = kSheetBridges,
         .text = "计算书热桥文件(&B)...",
         .prompt = "列出、添加或移除计算书“热桥验算”一节的热桥文件\n计算书热桥文件",
         .run = [this](CZelvinDoc&, Host&) { editBridges(); },
         .menu = kFileMenu,
         .menuPosition = 47},
        {.id = kProjectInfo,
         .text = "工程信息(&I)...",
         .prompt = "输入计算书的工程名称、构件名称、设计人等\n工程信息",
         .run = [this](CZelvinDoc&, Host&) { editProject(); },
         .menu = kFileMenu,
         .menuPosition = 41,
         .separatorBefore = true},
        {.id = kExportSheet,
         .text = "导出计算书(&E)...",
         .prompt = "将计算书保存为 PDF 或 ODF 文本\n导出计算书",
         .enabled = rules::HasLayers,
         .whyDisabled = rules::WhyNoLayers,
         .run = [this](CZelvinDoc&, Host&) { exportWithDialog(); },
         .menu = kFileMenu,
         .menuPosition = 42},
        {.id = kPrintSheet,
         .text = "打印计算书(&K)...",
         .prompt = "预览并打印计算书\n打印计算书",
         .enabled = rules::HasLayers,
         .whyDisabled = rules::WhyNoLayers,
         .run = [this](CZelvinDoc&, Host&) { printPreview(); },
         .menu = kFileMenu,
         .menuPosition = 43},
    };
}

void SheetWindowCommands::editProject() {
    CZelvinDoc& doc = frame_.document();
    ProjectForm form;
    form.LoadFrom(doc);
    if (ProjectDialog::Run(form, &frame_))
        form.StoreInto(doc);
}

void SheetWindowCommands::editBridges() {
    CZelvinDoc& doc = frame_.document();
    SheetBridgesDialog dialog(SheetBridgeEntries(doc.companion()), doc.pathName(), doc.state(), &frame_);
    if (dialog.exec() == QDialog::Accepted)
        SetSheetBridgeEntries(doc, dialog.entries());
}

bool SheetWindowCommands::buildSheet(CalculationSheet& sheet) {
    ScopedWaitCursor wait;
    const CZelvinDoc& doc = frame_.document();
    SheetInputs inputs = DefaultSheetInputs(doc);
    std::string error;
    if (!LoadDocumentSheetBridges(doc, inputs, error)) {
        ShowMessage(error + "\n计算书未生成。", MessageKind::warning);
        return false;
    }
    sheet = BuildCalculationSheet(inputs);
    return true;
}

bool SheetWindowCommands::exportTo(const QString& path) {
    const std::string local = QFile::encodeName(path).toStdString();
    const std::string type = SheetFileType(local);
    if (type.empty()) {
        ShowMessage("计算书只能导出为 PDF（.pdf）或 ODF 文本（.odt）。", MessageKind::warning);
        return false;
    }
    CalculationSheet sheet;
    if (!buildSheet(sheet))
        return false;
    ScopedWaitCursor wait;
    const FileStatus written = type == "pdf" ? WriteSheetPdf(sheet, local) : WriteSheetOdt(sheet, local);
    if (!written) {
        ShowMessage(written.message, MessageKind::warning);
        return false;
    }
    return true;
}

void SheetWindowCommands::exportWithDialog() {
    const CZelvinDoc& doc = frame_.document();
    const QString stem =
        doc.documentStem.empty() ? QStringLiteral("计算书") : QFile::decodeName(doc.documentStem.c_str());
    QString filter = kPdfFilter;
    QString path = QFileDialog::getSaveFileName(&frame_, QStringLiteral("导出计算书"),
                                                stem + QStringLiteral("-计算书.pdf"),
                                                kPdfFilter + QStringLiteral(";;") + kOdtFilter, &filter);
    if (path.isEmpty())
        return;
    // A name without the extension gets the one of the chosen file type.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("odt"))
        path += filter == kOdtFilter ? QStringLiteral(".odt") : QStringLiteral(".pdf");
    exportTo(path);
}

int SheetWindowCommands::printOn(QPrinter& printer) {
    printer.setFullPage(true);
    CalculationSheet sheet;
    if (!buildSheet(sheet))
        return 0;
    return PaintSheetPages(sheet, printer);
}

void SheetWindowCommands::printPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("计算书"));
    // The sheet is built once for the preview and its printing.
    CalculationSheet sheet;
    if (!buildSheet(sheet))
        return;
    QPrintPreviewDialog preview(&printer, &frame_);
    preview.setWindowTitle(QStringLiteral("打印计算书"));
    GuideDialog::Attach(preview, QStringLiteral("sheet.md#导出和打印"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&sheet](QPrinter* p) {
        p->setFullPage(true);
        PaintSheetPages(sheet, *p);
    });
    preview.exec();
}

} // namespace zelvin
