#pragma once
#include <QFont>
#include <QStringList>

namespace zelvin {

class CalculationSheet;

// The faces the calculation sheet is set in: DejaVu Sans for Latin letters, digits and
// symbols, then Noto Sans CJK SC for Chinese.
//
// Qt's PDF writer gives each embedded glyph the lowest code point that maps to it. Noto Sans
// CJK maps the Kangxi and supplementary radicals (U+2E80..U+2FDF) to the glyphs of the common
// ideographs, so text copied out of a PDF would read "⼯程" for 工程. The sheet therefore uses
// a cut of the installed Noto Sans CJK SC with just the characters the sheet sets (never a
// radical), loaded into the program under its own family name; the glyphs and the embedded
// font name stay those of the installed font. When the font file is not found, the installed
// family is used as it is.
QStringList SheetFontFamilies();

// Makes the program's own cut hold these characters too (a new cut replaces the last one when
// any is missing). Call it before a sheet's text is laid out.
void CoverSheetCharacters(const QString& text);
// Every character the sheet sets: its texts, the texts of its figures and of its running
// header and footer.
QString SheetCharacters(const CalculationSheet& sheet);

// A font of the sheet's faces at a point size.
QFont SheetFont(double points, bool bold = false);

} // namespace zelvin
