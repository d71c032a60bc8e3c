#pragma once
#include <QByteArray>
#include <QImage>

#include <string>

namespace zelvin {

// PNG bytes of an image, made for speed: 8-bit RGB, the "up" row filter and the fastest deflate
// level, a large picture deflated in pieces on several threads. Charts are mostly flat
// colour, so the files stay about as small as with the slower adaptive filtering, at a
// fraction of the time. Alpha is dropped (pictures are opaque).
class PngEncoder {
  public:
    // False with a reason (UTF-8) when the image is null or the encoder fails.
    static bool Encode(const QImage& image, QByteArray& out, std::string& error);
};

} // namespace zelvin
