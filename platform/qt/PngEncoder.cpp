#include "platform/qt/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace zelvin {

namespace {

// Rows of the PNG's uncompressed data: a filter byte (0, none) and 8-bit R, G, B per pixel.
std::vector<unsigned char> FilteredRows(const QImage& rgb) {
    const int width = rgb.width();
    const std::size_t stride = static_cast<std::size_t>(width) * 3 + 1;
    std::vector<unsigned char> rows(stride * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        unsigned char* out = rows.data() + stride * static_cast<std::size_t>(y);
        *out++ = 0;
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<unsigned char>(qRed(pixel[x]));
            out[1] = static_cast<unsigned char>(qGreen(pixel[x]));
            out[2] = static_cast<unsigned char>(qBlue(pixel[x]));
        }
    }
    return rows;
}

// One piece of the image data as raw deflate blocks: the last piece ends the stream, the
// others end on a byte boundary without ending it, so the pieces joined are one stream.
struct Piece {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    bool ok = false;
};

void Deflate(Piece& p) {
    p.adler = adler32(adler32(0L, Z_NULL, 0), p.data, static_cast<uInt>(p.size));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    p.deflated.resize(deflateBound(&z, static_cast<uLong>(p.size)) + 16);
    z.next_in = const_cast<Bytef*>(p.data);
    z.avail_in = static_cast<uInt>(p.size);
    z.next_out = p.deflated.data();
    z.avail_out = static_cast<uInt>(p.deflated.size());
    const int result = deflate(&z, p.last ? Z_FINISH : Z_SYNC_FLUSH);
    p.ok = p.last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    p.deflated.resize(p.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

void Append32(QByteArray& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    out.append(bytes, 4);
}

// A chunk: length, type, data and the CRC of type and data.
void AppendChunk(QByteArray& out, const char type[4], const QByteArray& data) {
    Append32(out, static_cast<std::uint32_t>(data.size()));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.constData() + typeAt),
                            static_cast<uInt>(data.size() + 4));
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
    const std::vector<unsigned char> rows = FilteredRows(rgb);
    if (rows.size() > 0x7fffffffu) {
        error = "image too large";
        return false;
    }

    // Large pictures are deflated in pieces of whole rows, on a thread each.
    const std::size_t stride = rows.size() / static_cast<std::size_t>(rgb.height());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = rows.size() < (std::size_t{1} << 18) ? 1 : std::min<std::size_t>(4, cores);
    const std::size_t rowsPerPiece = (static_cast<std::size_t>(rgb.height()) + count - 1) / count;
    std::vector<Piece> pieces;
    for (std::size_t first = 0; first < static_cast<std::size_t>(rgb.height()); first += rowsPerPiece) {
        Piece p;
        p.data = rows.data() + first * stride;
        p.size = std::min(rowsPerPiece, static_cast<std::size_t>(rgb.height()) - first) * stride;
        pieces.push_back(p);
    }
    pieces.back().last = true;
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        helpers.emplace_back(Deflate, std::ref(pieces[i]));
    Deflate(pieces[0]);
    for (std::thread& t : helpers)
        t.join();

    // The zlib stream: header (deflate, 32 KiB window, fastest), the pieces, the Adler-32 of all.
    QByteArray stream;
    stream.reserve(static_cast<qsizetype>(rows.size() / 8 + 64));
    stream.append("\x78\x01", 2);
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const Piece& p : pieces) {
        if (!p.ok) {
            error = "deflate failed";
            return false;
        }
        stream.append(reinterpret_cast<const char*>(p.deflated.data()),
                      static_cast<qsizetype>(p.deflated.size()));
        adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.size));
    }
    Append32(stream, static_cast<std::uint32_t>(adler));

    QByteArray header;
    Append32(header, static_cast<std::uint32_t>(rgb.width()));
    Append32(header, static_cast<std::uint32_t>(rgb.height()));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filtering, no interlace
    out.reserve(stream.size() + 64);
    out.append("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", stream);
    AppendChunk(out, "IEND", QByteArray());
    return true;
}

} // namespace zelvin
