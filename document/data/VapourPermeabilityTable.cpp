#include "document/data/VapourPermeabilityTable.h"

#include "document/io/CsvFields.h"
#include "document/io/InputFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>

namespace zelvin {

DataFileStatus VapourPermeabilityTable::Read(std::istream& in) {
    values_.clear();
    groups_.clear();
    statuses_.clear();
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
        if (f.size() > 3)
            statuses_[f[1]] = f[3];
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

DataFileStatus VapourPermeabilityTable::ReadSheets(std::istream& in) {
    sheets_.clear();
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
            continue;
        }
        const std::vector<std::string> f = SplitCsvLine(line);
        double h = 0;
        const bool good = f.size() >= 3 && !f[0].empty() && !f[2].empty() && [&] {
            auto [ptr, ec] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), h);
            return ec == std::errc() && ptr == f[2].data() + f[2].size() && h > 0 && std::isfinite(h);
        }();
        if (!good) {
            if (status.ok()) {
                status.state = DataFileState::damaged;
                status.message =
                    std::string(kSheetsFileName) + " 第 " + std::to_string(lineNumber) + " 行无法读取。";
            }
            continue;
        }
        sheets_[f[0]] = h;
    }
    return status;
}

DataFileStatus VapourPermeabilityTable::LoadSheets(const std::string& path) {
    InputFile file;
    if (FileStatus opened = file.Open(path); !opened) {
        sheets_.clear();
        DataFileStatus status;
        status.state = DataFileState::missing;
        status.message =
            file.error() == ENOENT ? "找不到薄片材料蒸汽渗透阻表 " + path + "。" : opened.message;
        return status;
    }
    return ReadSheets(file.stream());
}

std::optional<double> VapourPermeabilityTable::SheetResistance(const std::string& nameUtf8) const {
    auto it = sheets_.find(nameUtf8);
    if (it == sheets_.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> VapourPermeabilityTable::Group(const std::string& nameUtf8) const {
    auto it = groups_.find(nameUtf8);
    if (it == groups_.end())
        return std::nullopt;
    return it->second;
}

std::string VapourPermeabilityTable::Status(const std::string& nameUtf8) const {
    auto it = statuses_.find(nameUtf8);
    return it == statuses_.end() ? std::string() : it->second;
}

} // namespace zelvin
