#include "document/VapourPermeabilityTable.h"

#include "document/CsvFields.h"
#include "document/InputFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>

namespace zelvin {

DataFileStatus VapourPermeabilityTable::Read(std::istream& in) {
    values_.clear();
    groups_.clear();
    DataFileStatus status;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (lineNumber == 1 || line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitCsvLine(line);
        if (f.size() < 3 || f[1].empty()) {
            if (status.ok()) {
                status.state = DataFileState::damaged;
                status.message =
                    std::string(kFileName) + " 第 " + std::to_string(lineNumber) + " 行无法读取。";
            }
            continue;
        }
        groups_[f[1]] = f[0];
        if (f[2].empty())
            continue; // the table has no figure for this material
        double mu = 0;
        auto [ptr, ec] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), mu);
        if (ec != std::errc() || ptr != f[2].data() + f[2].size() || !(mu > 0) || !std::isfinite(mu)) {
            if (status.ok()) {
                status.state = DataFileState::damaged;
                status.message =
                    std::string(kFileName) + " 第 " + std::to_string(lineNumber) + " 行无法读取。";
            }
            continue;
        }
        values_[f[1]] = mu;
    }
    return status;
}

DataFileStatus VapourPermeabilityTable::Load(const std::string& path) {
    InputFile file; // a FIFO or a device is refused, never waited on
    if (FileStatus opened = file.Open(path); !opened) {
        values_.clear();
        DataFileStatus status;
        status.state = DataFileState::missing;
        status.message = file.error() == ENOENT ? "找不到蒸汽渗透系数表 " + path + "。" : opened.message;
        return status;
    }
    return Read(file.stream());
}

std::optional<double> VapourPermeabilityTable::Find(const std::string& nameUtf8,
                                                    bool* fromUserLibrary) const {
    if (fromUserLibrary)
        *fromUserLibrary = false;
    if (auto user = user_.find(nameUtf8); user != user_.end()) {
        if (fromUserLibrary)
            *fromUserLibrary = true;
        return user->second;
    }
    auto it = values_.find(nameUtf8);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> VapourPermeabilityTable::Group(const std::string& nameUtf8) const {
    auto it = groups_.find(nameUtf8);
    if (it == groups_.end())
        return std::nullopt;
    return it->second;
}

} // namespace zelvin
