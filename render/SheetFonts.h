#pragma once
#include <QFont>
#include <QStringList>

namespace zelvin {

// The faces the calculation sheet is set in: DejaVu Sans for Latin letters, digits and
// symbols, then Noto Sans CJK SC for Chinese.
//
// Qt's PDF writer gives each embedded glyph the lowest code point that maps to it. Noto Sans
// CJK maps the Kangxi and supplementary radicals (U+2E80..U+2FDF) to the glyphs of the common
// ideographs, so text copied out of a PDF would read "⼯程" for 工程. The sheet therefore uses
// a copy of the installed Noto Sans CJK SC, loaded into the program under its own family
// name, whose character map leaves the radicals out (the glyphs and the embedded font name
// stay as they are). When the font file is not found, the installed family is used as it is.
QStringList SheetFontFamilies();

// A font of the sheet's faces at a point size.
QFont SheetFont(double points, bool bold = false);

} // namespace zelvin
