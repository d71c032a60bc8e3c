#include "render/SheetFiles.h"

#include "document/io/AtomicFile.h"
#include "document/sheet/CalculationSheet.h"
#include "platform/Format.h"
#include "render/SheetOdt.h"
#include "render/SheetPages.h"

#include <QBuffer>
#include <QPdfWriter>

namespace zelvin {

namespace {

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

std::string SheetFileType(const std::string& path) {
    const std::string p = Lower(path);
    if (p.ends_with(".pdf"))
        return "pdf";
    if (p.ends_with(".odt"))
        return "odt";
    return {};
}

FileStatus WriteSheetPdf(const CalculationSheet& sheet, const std::string& path) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setTitle(Text(sheet.title));
        pdf.setCreator(Text(sheet.footer.empty() ? std::string("Zelvin") : sheet.footer));
        if (PaintSheetPages(sheet, pdf) == 0)
            return FileStatus::Failure(Format("无法生成计算书“%s”：PDF 页面无法绘制", path.c_str()));
    }
    if (bytes.isEmpty())
        return FileStatus::Failure(Format("无法生成计算书“%s”：PDF 内容为空", path.c_str()));
    return WriteFileAtomically(path,
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

FileStatus WriteSheetOdt(const CalculationSheet& sheet, const std::string& path) {
    std::string bytes, error;
    if (!SheetOdtBytes(sheet, bytes, error))
        return FileStatus::Failure(
            Format("无法生成计算书“%s”：ODF 文本无法写出（%s）", path.c_str(), error.c_str()));
    return WriteFileAtomically(path, bytes);
}

} // namespace zelvin
