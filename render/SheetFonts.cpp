#include "render/SheetFonts.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>

#include <cstdint>

namespace zelvin {

namespace {

const char* const kFontFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};
constexpr char16_t kInstalledFamily[] = u"Noto Sans CJK SC";
constexpr char16_t kOwnFamily[] = u"Zelvin Sheet CJK"; // as long as the installed name
static_assert(sizeof kInstalledFamily == sizeof kOwnFamily);
constexpr std::uint32_t kRadicalsFirst = 0x2E80, kRadicalsLast = 0x2FDF;

// Big-endian access that refuses to read or write outside the data.
class Bytes {
  public:
    explicit Bytes(QByteArray& data) : data_(data) {}
    bool has(std::uint64_t offset, std::uint64_t size) const {
        return offset <= static_cast<std::uint64_t>(data_.size()) && size <= data_.size() - offset;
    }
    std::uint32_t u16(std::uint64_t o) const { return has(o, 2) ? (byte(o) << 8) | byte(o + 1) : 0; }
    std::uint32_t u32(std::uint64_t o) const { return has(o, 4) ? (u16(o) << 16) | u16(o + 2) : 0; }
    void set16(std::uint64_t o, std::uint32_t v) {
        if (has(o, 2)) {
            data_[static_cast<qsizetype>(o)] = static_cast<char>((v >> 8) & 0xFF);
            data_[static_cast<qsizetype>(o + 1)] = static_cast<char>(v & 0xFF);
        }
    }
    void set32(std::uint64_t o, std::uint32_t v) {
        set16(o, v >> 16);
        set16(o + 2, v & 0xFFFF);
    }

  private:
    std::uint32_t byte(std::uint64_t o) const {
        return static_cast<unsigned char>(data_[static_cast<qsizetype>(o)]);
    }
    QByteArray& data_;
};

bool IsRadical(std::uint32_t c) {
    return c >= kRadicalsFirst && c <= kRadicalsLast;
}

// Maps every radical of one character-map subtable to glyph 0 (no glyph).
void DropRadicals(Bytes& b, std::uint64_t sub) {
    const std::uint32_t format = b.u16(sub);
    if (format == 12) {
        const std::uint32_t groups = b.u32(sub + 12);
        for (std::uint32_t g = 0; g < groups && b.has(sub + 16 + 12ull * g, 12); ++g) {
            const std::uint64_t rec = sub + 16 + 12ull * g;
            const std::uint32_t first = b.u32(rec), last = b.u32(rec + 4);
            if (first == last && IsRadical(first))
                b.set32(rec + 8, 0);
        }
    } else if (format == 4) {
        const std::uint32_t segments = b.u16(sub + 6) / 2;
        const std::uint64_t ends = sub + 14, starts = ends + 2ull * segments + 2;
        const std::uint64_t deltas = starts + 2ull * segments, ranges = deltas + 2ull * segments;
        for (std::uint32_t i = 0; i < segments; ++i) {
            const std::uint32_t first = b.u16(starts + 2ull * i), last = b.u16(ends + 2ull * i);
            const std::uint32_t rangeOffset = b.u16(ranges + 2ull * i);
            for (std::uint32_t c = std::max(first, kRadicalsFirst); c <= std::min(last, kRadicalsLast); ++c) {
                if (rangeOffset != 0)
                    b.set16(ranges + 2ull * i + rangeOffset + 2ull * (c - first), 0);
                else if (first == last)
                    b.set16(deltas + 2ull * i, (0x10000 - c) & 0xFFFF);
            }
        }
    }
}

// Gives every name that starts with the installed family name the program's own.
void Rename(Bytes& b, std::uint64_t name) {
    const std::uint32_t count = b.u16(name + 2);
    const std::uint64_t strings = name + b.u16(name + 4);
    constexpr std::size_t n = sizeof kInstalledFamily / sizeof(char16_t) - 1;
    for (std::uint32_t r = 0; r < count; ++r) {
        const std::uint64_t rec = name + 6 + 12ull * r;
        const std::uint32_t platform = b.u16(rec), length = b.u16(rec + 8);
        const std::uint64_t text = strings + b.u16(rec + 10);
        const bool wide = platform == 0 || platform == 3;
        const std::size_t unit = wide ? 2 : 1;
        if (length < n * unit || !b.has(text, n * unit))
            continue;
        bool match = true;
        for (std::size_t i = 0; i < n && match; ++i)
            match = (wide ? b.u16(text + 2 * i) : (b.u16(text + i) >> 8)) == kInstalledFamily[i];
        if (!match)
            continue;
        for (std::size_t i = 0; i < n; ++i) {
            if (wide) {
                b.set16(text + 2 * i, kOwnFamily[i]);
            } else {
                const std::uint32_t next = b.u16(text + i) & 0xFF;
                b.set16(text + i, (static_cast<std::uint32_t>(kOwnFamily[i]) << 8) | next);
            }
        }
    }
}

// Patches every face of a font collection (or a single font) in place.
bool PatchFont(QByteArray& data) {
    Bytes b(data);
    std::vector<std::uint64_t> faces;
    if (b.u32(0) == 0x74746366) { // 'ttcf'
        const std::uint32_t n = b.u32(8);
        for (std::uint32_t i = 0; i < n && i < 64; ++i)
            faces.push_back(b.u32(12 + 4ull * i));
    } else {
        faces.push_back(0);
    }
    bool renamed = false;
    for (std::uint64_t face : faces) {
        const std::uint32_t tables = b.u16(face + 4);
        for (std::uint32_t t = 0; t < tables; ++t) {
            const std::uint64_t rec = face + 12 + 16ull * t;
            const std::uint32_t tag = b.u32(rec);
            const std::uint64_t offset = b.u32(rec + 8);
            if (tag == 0x636D6170) { // 'cmap'
                const std::uint32_t subtables = b.u16(offset + 2);
                for (std::uint32_t s = 0; s < subtables; ++s)
                    DropRadicals(b, offset + b.u32(offset + 4 + 8ull * s + 4));
            } else if (tag == 0x6E616D65) { // 'name'
                Rename(b, offset);
                renamed = true;
            }
        }
    }
    return renamed;
}

QString LoadOwnCjkFamily() {
    bool any = false;
    for (const char* path : kFontFiles) {
        QFile file(QString::fromUtf8(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray data = file.readAll();
        if (data.isEmpty() || !PatchFont(data))
            continue;
        any = QFontDatabase::addApplicationFontFromData(data) >= 0 || any;
    }
    const QString own = QString::fromUtf16(kOwnFamily);
    return any && QFontDatabase::hasFamily(own) ? own : QString::fromUtf16(kInstalledFamily);
}

} // namespace

QStringList SheetFontFamilies() {
    static const QString cjk = LoadOwnCjkFamily();
    return {QStringLiteral("DejaVu Sans"), cjk, QStringLiteral("Noto Sans CJK SC")};
}

QFont SheetFont(double points, bool bold) {
    QFont font;
    font.setFamilies(SheetFontFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace zelvin
