#pragma once
#include <string>
#include <vector>

namespace zelvin::tools {

// A small comma-separated table as the data tables of data/ are written: UTF-8, one record
// a line, fields separated by commas (no quoting), lines starting with '#' and blank lines
// skipped, a first record whose first field is `headerFirstField` taken as the header.
struct CsvRow {
    int line = 0; // line number in the file, for messages
    std::vector<std::string> fields;
};

// Reads the file; false (with `error` set) when it cannot be read.
bool ReadCsv(const std::string& path, const std::string& headerFirstField, std::vector<CsvRow>& rows,
             std::string& error);

// A decimal number filling the whole field.
bool ParseNumber(const std::string& field, double& value);

// Writes `bytes` to `path` through a temporary file beside it, so that a failed run leaves
// no half-written output behind.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

} // namespace zelvin::tools
