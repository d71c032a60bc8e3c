#include "render/SheetFonts.h"

#include "document/sheet/CalculationSheet.h"
#include "platform/RecordingSurface.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QList>

#include <hb-ot.h>
#include <hb-subset.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>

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

// The face of a font file whose family is the installed one (a collection holds the Japanese,
// Korean and Chinese faces side by side); null when there is none.
hb_face_t* InstalledFace(hb_blob_t* blob) {
    const unsigned faces = hb_face_count(blob);
    for (unsigned i = 0; i < faces; ++i) {
        hb_face_t* face = hb_face_create(blob, i);
        char name[64] = {};
        unsigned length = sizeof name;
        hb_ot_name_get_utf8(face, HB_OT_NAME_ID_FONT_FAMILY, hb_language_from_string("en", -1), &length,
                            name);
        if (QString::fromUtf8(name) == QString::fromUtf16(kInstalledFamily))
            return face;
        hb_face_destroy(face);
    }
    return nullptr;
}

// The installed face cut down to the glyphs of `characters`, under the program's own family
// name; empty when the font file is missing or cannot be cut.
QByteArray Subset(const char* path, const std::set<char32_t>& characters) {
    QByteArray out;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path); // mapped, read only where used
    if (!blob)
        return out;
    if (hb_face_t* face = InstalledFace(blob)) {
        if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
            hb_set_t* unicodes = hb_subset_input_unicode_set(input);
            for (char32_t c : characters)
                hb_set_add(unicodes, c);
            // The sheet sets Chinese horizontally, one glyph a character: no shaping tables.
            hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
            for (hb_tag_t tag :
                 {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('V', 'O', 'R', 'G'),
                  HB_TAG('v', 'h', 'e', 'a'), HB_TAG('v', 'm', 't', 'x')})
                hb_set_add(dropped, tag);
            if (hb_face_t* cut = hb_subset_or_fail(face, input)) {
                hb_blob_t* bytes = hb_face_reference_blob(cut);
                unsigned size = 0;
                const char* data = hb_blob_get_data(bytes, &size);
                out = QByteArray(data, static_cast<qsizetype>(size));
                hb_blob_destroy(bytes);
                hb_face_destroy(cut);
            }
            hb_subset_input_destroy(input);
        }
        hb_face_destroy(face);
    }
    hb_blob_destroy(blob);
    if (!out.isEmpty()) {
        Bytes b(out);
        const std::uint32_t tables = b.u16(4);
        for (std::uint32_t t = 0; t < tables; ++t)
            if (b.u32(12 + 16ull * t) == 0x6E616D65) // 'name'
                Rename(b, b.u32(12 + 16ull * t + 8));
    }
    return out;
}

// The program's own cut of the installed face: which characters it holds, and the fonts
// loaded for it.
struct OwnFace {
    std::mutex mutex;
    std::set<char32_t> characters;
    QList<int> loaded;
};

OwnFace& Own() {
    static OwnFace own;
    return own;
}

} // namespace

void CoverSheetCharacters(const QString& text) {
    OwnFace& own = Own();
    std::lock_guard lock(own.mutex);
    std::set<char32_t> wanted = own.characters;
    for (char32_t c : text.toUcs4())
        if (c > 0x7F && !IsRadical(c))
            wanted.insert(c);
    if (wanted.size() == own.characters.size() && !own.loaded.isEmpty())
        return;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        wanted.insert(c);
    QList<QByteArray> fonts;
    for (const char* path : kFontFiles) {
        QByteArray font = Subset(path, wanted);
        if (!font.isEmpty())
            fonts.append(std::move(font));
    }
    if (fonts.isEmpty())
        return; // the installed family stands in
    // The new cut replaces the old one under the same family name.
    for (int id : own.loaded)
        QFontDatabase::removeApplicationFont(id);
    own.loaded.clear();
    for (const QByteArray& font : fonts) {
        const int id = QFontDatabase::addApplicationFontFromData(font);
        if (id >= 0)
            own.loaded.append(id);
    }
    own.characters = std::move(wanted);
}

QString SheetCharacters(const CalculationSheet& sheet) {
    std::string text = sheet.PlainText() + sheet.header + sheet.footer + "第页共";
    for (const SheetSection& section : sheet.sections)
        for (const SheetBlock& block : section.blocks)
            if (const auto* figure = std::get_if<SheetFigure>(&block); figure && figure->draw) {
                RecordingSurface texts;
                figure->draw(texts);
                for (const RecordingSurface::Call* call : texts.texts())
                    text += call->text;
            }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList SheetFontFamilies() {
    return {QStringLiteral("DejaVu Sans"), QString::fromUtf16(kOwnFamily),
            QString::fromUtf16(kInstalledFamily)};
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
