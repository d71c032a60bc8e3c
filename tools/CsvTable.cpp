/*
 * Reads simple comma-separated tables into trimmed fields, converts fields to numbers and writes
 * output files by way of a temporary one. Reading and writing report failure by returning false
 * with a message in the error argument, while number parsing returns false alone.
 */
#include "tools/CsvTable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zelvin::tools {

namespace {

// Strips the carriage return too: files are opened in binary mode, so CRLF lines still end in one.
std::string Trimmed(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

bool ReadCsv(const std::string& path, const std::string& headerFirstField, std::vector<CsvRow>& rows,
             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    rows.clear();
    std::string line;
    int number = 0;
    bool first = true;
    while (std::getline(in, line)) {
        ++number;
        // Must go before the fields are compared, or the first one would not match the header
        // name.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3); // byte-order mark
        std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        CsvRow row;
        row.line = number;
        std::stringstream fields(trimmed);
        std::string field;
        while (std::getline(fields, field, ','))
            row.fields.push_back(Trimmed(field));
        // getline yields no field after a final comma. "a,b," gives only a and b, so the empty
        // third field is added here.
        if (!trimmed.empty() && trimmed.back() == ',')
            row.fields.emplace_back();
        // Only the first record can be the header. A later record starting with the same text is
        // kept as data.
        if (first && !row.fields.empty() && row.fields[0] == headerFirstField) {
            first = false;
            continue;
        }
        first = false;
        rows.push_back(std::move(row));
    }
    // Reaching the end of the file does not set badbit, so this catches real read errors only.
    if (in.bad()) {
        error = "error reading " + path;
        return false;
    }
    return true;
}

bool ParseNumber(const std::string& field, double& value) {
    if (field.empty())
        return false;
    // strtod reports a range error through errno but never clears it.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(field.c_str(), &end);
    // The end check rejects trailing text such as "1.5x", and isfinite rejects "inf" and "nan",
    // which strtod accepts.
    return errno == 0 && end == field.c_str() + field.size() && std::isfinite(value);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temporary + ": " + std::strerror(errno);
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out so that a write error shows in the test below. The stream is
        // closed at the end of this block, before the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace zelvin::tools
