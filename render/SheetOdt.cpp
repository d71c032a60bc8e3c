#include "render/SheetOdt.h"

#include "document/sheet/CalculationSheet.h"
#include "platform/XmlText.h"
#include "render/SheetFigureObject.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <list>

namespace zelvin {

namespace {

// The page: A4 portrait, the text area of the PDF (165 mm wide), header and footer in the
// margins so that the body starts 25 mm from the top and ends 22 mm from the foot.
constexpr double kBodyWidth = SheetFigureObject::kBodyWidthMm, kBodyHeight = SheetFigureObject::kBodyHeightMm;
// Pictures are drawn at this many pixels per drawing pixel.
constexpr int kImageScale = 2;

constexpr const char* kMimeType = "application/vnd.oasis.opendocument.text";
constexpr const char* kNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
    R"( xmlns:xlink="http://www.w3.org/1999/xlink")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/")"
    R"( xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0")"
    R"( xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")"
    R"( office:version="1.3")";

std::string Mm(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2fmm", v);
    return buffer;
}

// Text as XML character data; a line break of the model becomes the format's own.
std::string Xml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (AppendXmlChar(out, c))
            continue;
        if (c == '\n')
            out += "<text:line-break/>";
        else if (c == '\t')
            out += "<text:tab/>";
        // other control characters are dropped
    }
    return out;
}

// Text properties of a size, bold or not, for the Latin and the Chinese face alike.
std::string TextProperties(double points, bool bold = false) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1fpt", points);
    std::string p = std::string("<style:text-properties fo:font-size=\"") + size +
                    "\" style:font-size-asian=\"" + size + "\"";
    if (bold)
        p += R"( fo:font-weight="bold" style:font-weight-asian="bold")";
    return p + "/>";
}

std::string Styles(const CalculationSheet& sheet) {
    const std::string tabs = "<style:tab-stops><style:tab-stop style:position=\"" + Mm(kBodyWidth) +
                             "\" style:type=\"right\"/></style:tab-stops>";
    std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                    "\n<office:document-styles" +
                    std::string(kNamespaces) + ">";
    x +=
        "<office:font-face-decls>"
        R"(<style:font-face style:name="DejaVu Sans" svg:font-family="'DejaVu Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>)"
        R"(<style:font-face style:name="Noto Sans CJK SC" svg:font-family="'Noto Sans CJK SC'" style:font-family-generic="swiss" style:font-pitch="variable"/>)"
        "</office:font-face-decls>";
    x += "<office:styles>";
    x +=
        R"(<style:default-style style:family="paragraph"><style:paragraph-properties fo:orphans="2" fo:widows="2"/>)"
        R"(<style:text-properties style:font-name="DejaVu Sans" style:font-name-asian="Noto Sans CJK SC" fo:font-size="10.5pt" style:font-size-asian="10.5pt" fo:language="zh" fo:country="CN" style:language-asian="zh" style:country-asian="CN"/></style:default-style>)";
    x += R"(<style:style style:name="Standard" style:family="paragraph" style:class="text"/>)";
    x +=
        R"(<style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph" style:parent-style-name="Standard" style:class="text"><style:paragraph-properties fo:line-height="140%" fo:margin-top="0mm" fo:margin-bottom="1mm" fo:keep-together="always"/></style:style>)";
    x +=
        R"(<style:style style:name="Formula" style:family="paragraph" style:parent-style-name="Text_20_body" style:class="text"><style:paragraph-properties fo:margin-left="8mm"/></style:style>)";
    x +=
        R"(<style:style style:name="Title" style:family="paragraph" style:parent-style-name="Standard" style:class="chapter"><style:paragraph-properties fo:text-align="center" fo:margin-bottom="6mm"/>)" +
        TextProperties(20, true) + "</style:style>";
    x +=
        R"(<style:style style:name="Heading" style:family="paragraph" style:parent-style-name="Standard" style:next-style-name="Text_20_body" style:class="text"><style:paragraph-properties fo:margin-top="5mm" fo:margin-bottom="2mm" fo:keep-with-next="always"/>)" +
        TextProperties(13, true) + "</style:style>";
    x +=
        R"(<style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Heading" style:next-style-name="Text_20_body" style:default-outline-level="1" style:class="text"/>)";
    x +=
        R"(<style:style style:name="Table_20_Caption" style:display-name="Table Caption" style:family="paragraph" style:parent-style-name="Standard" style:class="extra"><style:paragraph-properties fo:text-align="center" fo:margin-top="2mm" fo:margin-bottom="1mm" fo:keep-with-next="always"/>)" +
        TextProperties(10, true) + "</style:style>";
    x +=
        R"(<style:style style:name="Figure" style:family="paragraph" style:parent-style-name="Standard" style:class="extra"><style:paragraph-properties fo:text-align="center" fo:margin-top="2mm" fo:keep-with-next="always"/></style:style>)";
    x +=
        R"(<style:style style:name="Figure_20_Caption" style:display-name="Figure Caption" style:family="paragraph" style:parent-style-name="Standard" style:class="extra"><style:paragraph-properties fo:text-align="center" fo:margin-top="1mm" fo:margin-bottom="4mm"/>)" +
        TextProperties(9.5) + "</style:style>";
    x +=
        R"(<style:style style:name="Table_20_Contents" style:display-name="Table Contents" style:family="paragraph" style:parent-style-name="Standard" style:class="extra">)" +
        TextProperties(9) + "</style:style>";
    x +=
        R"(<style:style style:name="Table_20_Heading" style:display-name="Table Heading" style:family="paragraph" style:parent-style-name="Table_20_Contents" style:class="extra"><style:paragraph-properties fo:text-align="center"/>)" +
        TextProperties(9, true) + "</style:style>";
    x +=
        R"(<style:style style:name="Header" style:family="paragraph" style:parent-style-name="Standard" style:class="extra"><style:paragraph-properties>)" +
        tabs + "</style:paragraph-properties>" + TextProperties(9) + "</style:style>";
    x +=
        R"(<style:style style:name="Footer" style:family="paragraph" style:parent-style-name="Standard" style:class="extra"><style:paragraph-properties>)" +
        tabs + "</style:paragraph-properties>" + TextProperties(9) + "</style:style>";
    x +=
        R"(<style:style style:name="Strong_20_Emphasis" style:display-name="Strong Emphasis" style:family="text"><style:text-properties fo:font-weight="bold" style:font-weight-asian="bold"/></style:style>)";
    x += "</office:styles>";
    x += "<office:automatic-styles>";
    x +=
        R"(<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="210mm" fo:page-height="297mm" style:print-orientation="portrait" fo:margin-top="12mm" fo:margin-bottom="10mm" fo:margin-left="25mm" fo:margin-right="20mm"/>)"
        R"(<style:header-style><style:header-footer-properties fo:min-height="8mm" fo:margin-bottom="5mm" fo:padding-bottom="1mm" fo:border-bottom="0.25mm solid #5a5a5a"/></style:header-style>)"
        R"(<style:footer-style><style:header-footer-properties fo:min-height="7mm" fo:margin-top="5mm" fo:padding-top="1mm" fo:border-top="0.25mm solid #5a5a5a"/></style:footer-style></style:page-layout>)";
    x += "</office:automatic-styles>";
    x += R"(<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1">)";
    x += "<style:header><text:p text:style-name=\"Header\">" + Xml(sheet.header) +
         "<text:tab/>Zelvin</text:p></style:header>";
    x += "<style:footer><text:p text:style-name=\"Footer\">" + Xml(sheet.footer) +
         "<text:tab/>第 <text:page-number text:select-page=\"current\">1</text:page-number> 页 共 "
         "<text:page-count>1</text:page-count> 页</text:p></style:footer>";
    x += "</style:master-page></office:master-styles></office:document-styles>\n";
    return x;
}

std::string Meta(const CalculationSheet& sheet) {
    std::string generator = sheet.footer;
    if (const std::size_t at = generator.find("Zelvin"); at != std::string::npos)
        generator = generator.substr(at);
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n<office:document-meta" +
           kNamespaces + "><office:meta><meta:generator>" + Xml(generator.empty() ? "Zelvin" : generator) +
           "</meta:generator><dc:title>" + Xml(sheet.title) + "</dc:title><dc:language>zh-CN</dc:language>" +
           "</office:meta></office:document-meta>\n";
}

struct Picture {
    std::string name; // Pictures/figure-N.png
    std::string png;
};

// A figure drawn by the program's drawing code into a PNG picture.
Picture DrawPicture(const SheetFigure& f, int index, std::string& error) {
    Picture p;
    p.name = "Pictures/figure-" + std::to_string(index) + ".png";
    const int width = std::max(1, f.sourceWidth * kImageScale),
              height = std::max(1, f.sourceHeight * kImageScale);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "图 " + std::to_string(index + 1) + " 无法绘制（内存不足）";
        return p;
    }
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        SheetFigureObject::Draw(f, painter, QRectF(0, 0, width, height));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        error = "图 " + std::to_string(index + 1) + " 无法存为 PNG";
    p.png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return p;
}

std::string Content(const CalculationSheet& sheet, std::vector<Picture>& pictures, std::string& error) {
    std::string automatic, body;
    automatic +=
        R"(<style:style style:name="P_page" style:family="paragraph" style:parent-style-name="Heading_20_1"><style:paragraph-properties fo:break-before="page"/></style:style>)";
    automatic +=
        R"(<style:style style:name="P_number" style:family="paragraph" style:parent-style-name="Table_20_Contents"><style:paragraph-properties fo:text-align="end"/></style:style>)";
    automatic +=
        R"(<style:style style:name="P_bold" style:family="paragraph" style:parent-style-name="Table_20_Contents">)" +
        TextProperties(9, true) + "</style:style>";
    automatic +=
        R"(<style:style style:name="P_bold_number" style:family="paragraph" style:parent-style-name="P_number">)" +
        TextProperties(9, true) + "</style:style>";
    automatic +=
        R"(<style:style style:name="Cell" style:family="table-cell"><style:table-cell-properties fo:padding="0.9mm" fo:border="0.5pt solid #000000"/></style:style>)";
    automatic +=
        R"(<style:style style:name="HeadCell" style:family="table-cell"><style:table-cell-properties fo:padding="0.9mm" fo:border="0.5pt solid #000000" fo:background-color="#ebebeb"/></style:style>)";
    automatic +=
        R"(<style:style style:name="Row" style:family="table-row"><style:table-row-properties fo:keep-together="always"/></style:style>)";
    automatic +=
        R"(<style:style style:name="TallRow" style:family="table-row"><style:table-row-properties style:min-row-height="10mm" fo:keep-together="always"/></style:style>)";
    automatic +=
        R"(<style:style style:name="fr1" style:family="graphic"><style:graphic-properties style:wrap="none" style:vertical-pos="top" style:vertical-rel="paragraph" style:horizontal-pos="center" style:horizontal-rel="paragraph"/></style:style>)";

    body += "<text:p text:style-name=\"Title\">" + Xml(sheet.title) + "</text:p>";
    int tableIndex = 0, figureIndex = 0;
    for (const SheetSection& section : sheet.sections) {
        const bool pageBreak = section.newPage && !body.empty();
        body += std::string("<text:h text:style-name=\"") + (pageBreak ? "P_page" : "Heading_20_1") +
                "\" text:outline-level=\"1\">" + Xml(section.title) + "</text:h>";
        for (const SheetBlock& block : section.blocks) {
            if (const auto* p = std::get_if<SheetParagraph>(&block)) {
                body += std::string("<text:p text:style-name=\"") +
                        (p->formula ? "Formula" : "Text_20_body") + "\">";
                for (const SheetRun& run : p->runs)
                    body += run.bold ? "<text:span text:style-name=\"Strong_20_Emphasis\">" + Xml(run.text) +
                                           "</text:span>"
                                     : Xml(run.text);
                body += "</text:p>";
            } else if (const auto* t = std::get_if<SheetTable>(&block)) {
                const std::size_t columns = t->header.size();
                if (columns == 0)
                    continue;
                const std::string name = "T" + std::to_string(++tableIndex);
                automatic +=
                    "<style:style style:name=\"" + name +
                    "\" style:family=\"table\"><style:table-properties style:width=\"" + Mm(kBodyWidth) +
                    "\" table:align=\"margins\" fo:margin-top=\"1mm\" fo:margin-bottom=\"2mm\"" +
                    (t->keepTogether ? " style:may-break-between-rows=\"false\"" : "") + "/></style:style>";
                double total = 0;
                for (std::size_t c = 0; c < columns; ++c)
                    total += c < t->columnWeights.size() ? t->columnWeights[c] : 1.0;
                if (!t->caption.empty())
                    body += "<text:p text:style-name=\"Table_20_Caption\">" + Xml(t->caption) + "</text:p>";
                body += "<table:table table:name=\"" + name + "\" table:style-name=\"" + name + "\">";
                for (std::size_t c = 0; c < columns; ++c) {
                    const std::string column = name + ".C" + std::to_string(c + 1);
                    const double weight = c < t->columnWeights.size() ? t->columnWeights[c] : 1.0;
                    automatic += "<style:style style:name=\"" + column +
                                 "\" style:family=\"table-column\"><style:table-column-properties "
                                 "style:column-width=\"" +
                                 Mm(kBodyWidth * weight / total) + "\"/></style:style>";
                    body += "<table:table-column table:style-name=\"" + column + "\"/>";
                }
                auto numeric = [&](std::size_t c) {
                    return std::find(t->numericColumns.begin(), t->numericColumns.end(),
                                     static_cast<int>(c)) != t->numericColumns.end();
                };
                auto row = [&](const std::vector<std::string>& cells, bool heading, bool bold) {
                    body += std::string("<table:table-row table:style-name=\"") +
                            (t->tallRows && !heading ? "TallRow" : "Row") + "\">";
                    for (std::size_t c = 0; c < columns; ++c) {
                        const char* style = heading              ? "Table_20_Heading"
                                            : numeric(c) && bold ? "P_bold_number"
                                            : numeric(c)         ? "P_number"
                                            : bold               ? "P_bold"
                                                                 : "Table_20_Contents";
                        body += std::string("<table:table-cell table:style-name=\"") +
                                (heading ? "HeadCell" : "Cell") +
                                "\" office:value-type=\"string\"><text:p text:style-name=\"" + style + "\">" +
                                (c < cells.size() ? Xml(cells[c]) : std::string()) +
                                "</text:p></table:table-cell>";
                    }
                    body += "</table:table-row>";
                };
                body += "<table:table-header-rows>";
                row(t->header, true, true);
                body += "</table:table-header-rows>";
                for (std::size_t r = 0; r < t->rows.size(); ++r)
                    row(t->rows[r], false,
                        std::find(t->boldRows.begin(), t->boldRows.end(), static_cast<int>(r)) !=
                            t->boldRows.end());
                body += "</table:table>";
            } else if (const auto* f = std::get_if<SheetFigure>(&block)) {
                Picture picture = DrawPicture(*f, figureIndex, error);
                if (!error.empty())
                    return {};
                const QSizeF size = SheetFigureObject::DisplaySize(*f, QSizeF(kBodyWidth, kBodyHeight));
                body +=
                    "<text:p text:style-name=\"Figure\"><draw:frame draw:style-name=\"fr1\" draw:name=\"" +
                    Xml(f->id) + "\" text:anchor-type=\"as-char\" svg:width=\"" + Mm(size.width()) +
                    "\" svg:height=\"" + Mm(size.height()) +
                    "\" draw:z-index=\"0\"><draw:image xlink:href=\"" + picture.name +
                    "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\" "
                    "draw:mime-type=\"image/png\"/></draw:frame></text:p>";
                body += "<text:p text:style-name=\"Figure_20_Caption\">" + Xml(f->caption) + "</text:p>";
                pictures.push_back(std::move(picture));
                ++figureIndex;
            }
        }
    }
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n<office:document-content" +
           kNamespaces + "><office:automatic-styles>" + automatic +
           "</office:automatic-styles><office:body><office:text>" + body +
           "</office:text></office:body></office:document-content>\n";
}

std::string Manifest(const std::vector<Picture>& pictures) {
    std::string x =
        std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") +
        "\n<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\">" +
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"" +
        kMimeType + "\"/>";
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
        x += std::string("<manifest:file-entry manifest:full-path=\"") + part +
             "\" manifest:media-type=\"text/xml\"/>";
    for (const Picture& p : pictures)
        x += "<manifest:file-entry manifest:full-path=\"" + p.name + "\" manifest:media-type=\"image/png\"/>";
    return x + "</manifest:manifest>\n";
}

// The parts in a zip package in memory: the media type first and stored, as the format asks.
bool Package(const std::vector<std::pair<std::string, std::string>>& parts, std::string& bytes,
             std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!source) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &ze);
    if (!archive) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        zip_source_free(source);
        return false;
    }
    zip_error_fini(&ze);
    zip_source_keep(source);
    bool ok = true;
    for (std::size_t i = 0; i < parts.size() && ok; ++i) {
        const auto& [name, data] = parts[i];
        zip_source_t* part = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = part ? zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (part)
                zip_source_free(part);
            ok = false;
        } else {
            ok = zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                          i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
        }
    }
    if (!ok) {
        error = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(source);
        return false;
    }
    if (zip_close(archive) != 0) {
        error = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(source);
        return false;
    }
    ok = zip_source_open(source) == 0;
    if (ok) {
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        bytes.assign(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
        ok = size > 0 && zip_source_read(source, bytes.data(), static_cast<zip_uint64_t>(size)) == size;
        zip_source_close(source);
    }
    zip_source_free(source);
    if (!ok)
        error = "压缩包无法生成";
    return ok;
}

} // namespace

bool SheetOdtBytes(const CalculationSheet& sheet, std::string& bytes, std::string& error) {
    std::vector<Picture> pictures;
    error.clear();
    std::string content = Content(sheet, pictures, error);
    if (!error.empty())
        return false;
    std::vector<std::pair<std::string, std::string>> parts{
        {"mimetype", kMimeType},
        {"META-INF/manifest.xml", Manifest(pictures)},
        {"content.xml", std::move(content)},
        {"styles.xml", Styles(sheet)},
        {"meta.xml", Meta(sheet)},
    };
    for (Picture& p : pictures)
        parts.emplace_back(p.name, std::move(p.png));
    return Package(parts, bytes, error);
}

} // namespace zelvin
