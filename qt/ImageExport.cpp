#include "qt/ImageExport.h"

#include "document/io/AtomicFile.h"
#include "qt/PngEncoder.h"
#include "qt/QPainterSurface.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QSvgGenerator>

namespace zelvin {

namespace {

// Large enough for any print resolution of a chart, small enough to allocate.
constexpr int kMaxSide = 20000;

bool UsableSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

ExportResult Failure(const QString& path, const QString& reason) {
    return {false, QStringLiteral("无法写入图片文件 %1：%2").arg(path, reason).toStdString()};
}

ExportResult BadSize(const QString& path, int width, int height) {
    return Failure(path, QStringLiteral("图片尺寸 %1 x %2 无效").arg(width).arg(height));
}

// The picture's bytes go through the program's one file writer: a pipe or device is written
// where it is, a regular file replaced atomically, a write-protected file refused.
ExportResult Write(const std::string& path, const QByteArray& bytes) {
    const FileStatus status = WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return {status.ok, status.message};
}

} // namespace

QImage RenderImage(const DrawFunction& draw, int width, int height) {
    if (!UsableSize(width, height))
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    {
        QPainterSurface surface(&image);
        if (draw)
            draw(surface);
    }
    return image;
}

ExportResult ExportPng(const std::string& path, const DrawFunction& draw, int width, int height) {
    const QString name = QString::fromStdString(path);
    if (!UsableSize(width, height))
        return BadSize(name, width, height);
    const QImage image = RenderImage(draw, width, height);
    if (image.isNull())
        return Failure(name, QStringLiteral("内存不足"));
    QByteArray png;
    std::string reason;
    if (!PngEncoder::Encode(image, png, reason))
        return Failure(name, QStringLiteral("PNG 编码失败"));
    return Write(path, png);
}

ExportResult ExportSvg(const std::string& path, const DrawFunction& draw, int width, int height) {
    const QString name = QString::fromStdString(path);
    if (!UsableSize(width, height))
        return BadSize(name, width, height);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(QStringLiteral("Zelvin"));
    generator.setDescription(QStringLiteral("Zelvin"));
    {
        QPainter painter;
        if (!painter.begin(&generator)) {
            return Failure(name, QStringLiteral("无法开始绘制 SVG"));
        }
        painter.fillRect(QRect(0, 0, width, height), Qt::white);
        {
            QPainterSurface surface(painter);
            if (draw)
                draw(surface);
        }
        painter.end();
    }
    // The drawing is in pixels: give the document its size in pixels (the generator writes
    // millimetres at its own resolution) and ask viewers for crisp one-pixel lines.
    QByteArray svg = buffer.data();
    static const QRegularExpression sizeAttributes(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QString header = QString::fromUtf8(svg.left(512));
    const QRegularExpressionMatch match = sizeAttributes.match(header);
    if (match.hasMatch()) {
        const QByteArray replacement =
            QStringLiteral("<svg width=\"%1\" height=\"%2\" shape-rendering=\"crispEdges\"")
                .arg(width)
                .arg(height)
                .toUtf8();
        const qsizetype at = svg.indexOf(match.captured(0).toUtf8());
        svg.replace(at, match.captured(0).toUtf8().size(), replacement);
    }
    return Write(path, svg);
}

} // namespace zelvin
