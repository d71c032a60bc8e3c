#include "platform/qt/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

namespace zelvin {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

// libpng reports errors by a long jump; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything the long jump must not skip lives outside the function that calls setjmp.
struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

bool WriteRows(Writer& w, const QImage& rgb, std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(w.png, Z_BEST_SPEED);
    png_write_info(w.png, w.info);
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        png_byte* out = row.data();
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<png_byte>(qRed(pixel[x]));
            out[1] = static_cast<png_byte>(qGreen(pixel[x]));
            out[2] = static_cast<png_byte>(qBlue(pixel[x]));
        }
        png_write_row(w.png, row.data());
    }
    png_write_end(w.png, w.info);
    return true;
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
    Writer w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    if (w.png)
        w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        error = "out of memory";
        return false;
    }
    png_set_write_fn(w.png, &out, AppendBytes, NoFlush);
    // Room for the whole file up front: the rows arrive in small pieces.
    out.reserve(static_cast<qsizetype>(rgb.width()) * rgb.height() / 8 + 1024);
    std::vector<png_byte> row(static_cast<std::size_t>(rgb.width()) * 3);
    if (!WriteRows(w, rgb, row)) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace zelvin
