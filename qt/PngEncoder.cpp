#include "qt/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace zelvin {

namespace {

// Rows are handed to deflate in bands of about this many bytes, converted into a buffer that
// stays in the cache: the whole picture is never held a second time.
constexpr std::size_t kBandBytes = std::size_t{64} << 10;

// Row filter "up" (2): each byte minus the byte above it. A chart's rows mostly repeat the
// row above, which then become runs of zeros that deflate takes in long strides.
constexpr unsigned char kFilterUp = 2;

// One row of the PNG's data: the filter byte, then 8-bit R, G, B per pixel minus the pixel
// above (the row above the first is zeros).
void FilterRow(const QRgb* pixel, const QRgb* above, int width, unsigned char* out) {
    *out++ = kFilterUp;
    if (!above) {
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<unsigned char>(qRed(pixel[x]));
            out[1] = static_cast<unsigned char>(qGreen(pixel[x]));
            out[2] = static_cast<unsigned char>(qBlue(pixel[x]));
        }
        return;
    }
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = static_cast<unsigned char>(qRed(pixel[x]) - qRed(above[x]));
        out[1] = static_cast<unsigned char>(qGreen(pixel[x]) - qGreen(above[x]));
        out[2] = static_cast<unsigned char>(qBlue(pixel[x]) - qBlue(above[x]));
    }
}

// One piece of the image data, whole rows, as raw deflate blocks: the last piece ends the
// stream, the others end on a byte boundary without ending it, so the pieces joined are one
// stream.
struct Piece {
    int firstRow = 0;
    int rowCount = 0;
    bool last = false;
    std::unique_ptr<unsigned char[]> deflated;
    std::size_t deflatedSize = 0;
    uLong adler = 0;
    bool ok = false;
};

void Deflate(const QImage& rgb, Piece& p) {
    const int width = rgb.width();
    const std::size_t stride = static_cast<std::size_t>(width) * 3 + 1;
    const std::size_t size = stride * static_cast<std::size_t>(p.rowCount);
    const int bandRows = static_cast<int>(std::clamp<std::size_t>(kBandBytes / stride, 1, p.rowCount));
    std::vector<unsigned char> band(stride * static_cast<std::size_t>(bandRows));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // Room for the worst case, left uninitialised: only the pages written are ever touched.
    const std::size_t capacity = deflateBound(&z, static_cast<uLong>(size)) + 16;
    p.deflated.reset(new (std::nothrow) unsigned char[capacity]);
    if (!p.deflated) {
        deflateEnd(&z);
        return;
    }
    z.next_out = p.deflated.get();
    z.avail_out = static_cast<uInt>(capacity);
    p.adler = adler32(0L, Z_NULL, 0);
    const int end = p.firstRow + p.rowCount;
    bool ok = true;
    for (int y = p.firstRow; ok && y < end; y += bandRows) {
        const int rows = std::min(bandRows, end - y);
        for (int r = 0; r < rows; ++r)
            FilterRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y + r)),
                      y + r > 0 ? reinterpret_cast<const QRgb*>(rgb.constScanLine(y + r - 1)) : nullptr,
                      width, band.data() + stride * static_cast<std::size_t>(r));
        const uInt bytes = static_cast<uInt>(stride * static_cast<std::size_t>(rows));
        p.adler = adler32(p.adler, band.data(), bytes);
        z.next_in = band.data();
        z.avail_in = bytes;
        const bool lastBand = y + rows == end;
        const int result = deflate(&z, !lastBand ? Z_NO_FLUSH : p.last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = z.avail_in == 0 && (lastBand && p.last ? result == Z_STREAM_END : result == Z_OK);
    }
    p.ok = ok;
    p.deflatedSize = capacity - z.avail_out;
    deflateEnd(&z);
}

void Append32(QByteArray& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    out.append(bytes, 4);
}

// Ends the chunk whose type starts at typeAt: its CRC over type and data.
void EndChunk(QByteArray& out, qsizetype typeAt) {
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.constData() + typeAt),
                            static_cast<uInt>(out.size() - typeAt));
    Append32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool PngEncoder::Encode(const QImage& image, QByteArray& out, std::string& error) {
    out.clear();
    if (image.isNull()) {
        error = "empty image";
        return false;
    }
    const QImage rgb =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) {
        error = "out of memory";
        return false;
    }
    const std::size_t height = static_cast<std::size_t>(rgb.height());
    const std::size_t stride = static_cast<std::size_t>(rgb.width()) * 3 + 1;
    if (stride * height > 0x7fffffffu) {
        error = "image too large";
        return false;
    }

    // Large pictures are deflated in pieces of whole rows, on a thread each: one piece per
    // 256 KiB of data, at most six (past that, starting threads costs more than they save).
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count =
        std::clamp<std::size_t>(stride * height >> 18, 1, std::min<std::size_t>(6, cores));
    const std::size_t rowsPerPiece = (height + count - 1) / count;
    std::vector<Piece> pieces;
    for (std::size_t first = 0; first < height; first += rowsPerPiece) {
        Piece p;
        p.firstRow = static_cast<int>(first);
        p.rowCount = static_cast<int>(std::min(rowsPerPiece, height - first));
        pieces.push_back(std::move(p));
    }
    pieces.back().last = true;
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        helpers.emplace_back(Deflate, std::cref(rgb), std::ref(pieces[i]));
    Deflate(rgb, pieces[0]);
    for (std::thread& t : helpers)
        t.join();

    std::size_t deflated = 0;
    for (const Piece& p : pieces) {
        if (!p.ok) {
            error = "deflate failed";
            return false;
        }
        deflated += p.deflatedSize;
    }
    // Signature, IHDR (25 bytes), IDAT around the zlib stream, IEND (12 bytes).
    out.reserve(static_cast<qsizetype>(8 + 25 + 12 + 2 + deflated + 4 + 12));
    out.append("\x89PNG\r\n\x1a\n", 8);
    Append32(out, 13);
    qsizetype typeAt = out.size();
    out.append("IHDR", 4);
    Append32(out, static_cast<std::uint32_t>(rgb.width()));
    Append32(out, static_cast<std::uint32_t>(rgb.height()));
    out.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filtering, no interlace
    EndChunk(out, typeAt);

    // The zlib stream: header (deflate, 32 KiB window, fastest), the pieces, the Adler-32 of all.
    Append32(out, static_cast<std::uint32_t>(2 + deflated + 4));
    typeAt = out.size();
    out.append("IDAT", 4);
    out.append("\x78\x01", 2);
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const Piece& p : pieces) {
        out.append(reinterpret_cast<const char*>(p.deflated.get()), static_cast<qsizetype>(p.deflatedSize));
        adler = adler32_combine(adler, p.adler,
                                static_cast<z_off_t>(stride * static_cast<std::size_t>(p.rowCount)));
    }
    Append32(out, static_cast<std::uint32_t>(adler));
    EndChunk(out, typeAt);

    Append32(out, 0);
    typeAt = out.size();
    out.append("IEND", 4);
    EndChunk(out, typeAt);
    return true;
}

} // namespace zelvin
