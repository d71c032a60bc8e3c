#pragma once
#include <string>

namespace zelvin {

class CalculationSheet;

// The calculation sheet as an OpenDocument text package, written from the sheet's model: the
// A4 page with its running header and footer (page number and count) in styles.xml, the title
// and the document's data in meta.xml, section titles as headings with outline levels, tables
// with a repeated heading row, Chinese set in Noto Sans CJK SC, and the figures as PNG pictures
// listed with their type in the manifest. False with a message when it cannot be made.
bool SheetOdtBytes(const CalculationSheet& sheet, std::string& bytes, std::string& error);

} // namespace zelvin
