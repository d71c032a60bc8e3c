#pragma once
// The records of a shipped comma-separated table: blank lines and '#' comments skipped, a
// first line starting with the header's first column skipped, each record split into fields.
// A record the caller cannot take is left out; the first such one is named in the status.
#include "document/io/DataFileStatus.h"

#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

DataFileStatus ReadCsvRecords(std::istream& in, std::string_view headerStart, std::string_view fileName,
                              const std::function<bool(const std::vector<std::string>&)>& take);

} // namespace zelvin
