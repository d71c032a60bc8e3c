#pragma once
#include "document/io/FileStatus.h"

#include <string>

namespace zelvin {

class CalculationSheet;

// The sheet as a PDF file (Qt's PDF writer, fonts embedded, text selectable) or as ODF text
// (Qt's ODF writer; the figures as pictures). Both are written to memory first and then
// atomically over the target, so a failure leaves an existing file as it was; the message
// names the file and the reason. The path is UTF-8 (file-system encoding).
FileStatus WriteSheetPdf(const CalculationSheet& sheet, const std::string& path);
FileStatus WriteSheetOdt(const CalculationSheet& sheet, const std::string& path);

// The file type a path names by its extension: "pdf", "odt", or "" for neither.
std::string SheetFileType(const std::string& path);

} // namespace zelvin
