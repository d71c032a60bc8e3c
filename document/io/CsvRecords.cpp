#include "document/io/CsvRecords.h"

#include "document/io/CsvFields.h"

namespace zelvin {

DataFileStatus ReadCsvRecords(std::istream& in, std::string_view headerStart, std::string_view fileName,
                              const std::function<bool(const std::vector<std::string>&)>& take) {
    DataFileStatus status;
    std::string line;
    int lineNumber = 0;
    bool header = true;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            if (line.rfind(headerStart, 0) == 0)
                continue;
        }
        if (!take(SplitCsvLine(line)) && status.ok()) {
            status.state = DataFileState::damaged;
            status.message =
                std::string(fileName) + " 第 " + std::to_string(lineNumber) + " 行无法读取，该行已略去。";
        }
    }
    return status;
}

} // namespace zelvin
