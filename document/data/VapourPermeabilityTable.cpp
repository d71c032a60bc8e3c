#include "document/data/VapourPermeabilityTable.h"

#include "document/io/CsvRecords.h"
#include "document/io/InputFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>

namespace zelvin {

namespace {

// A figure of the tables: a positive finite number, the whole field.
bool ReadPositive(const std::string& field, double& out) {
    auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
    return ec == std::errc() && ptr == field.data() + field.size() && out > 0 && std::isfinite(out);
}

} // namespace

DataFileStatus VapourPermeabilityTable::Read(std::istream& in) {
    values_.clear();
    groups_.clear();
    statuses_.clear();
    return ReadCsvRecords(in, "group,", kFileName, [this](const std::vector<std::string>& f) {
        if (f.size() < 3 || f[1].empty())
            return false;
        groups_[f[1]] = f[0];
        if (f[2].empty())
            return true; // the table has no figure for this material
        double mu = 0;
        if (!ReadPositive(f[2], mu))
            return false;
        values_[f[1]] = mu;
        if (f.size() > 3)
            statuses_[f[1]] = f[3];
        return true;
    });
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
    return ReadCsvRecords(in, "name,", kSheetsFileName, [this](const std::vector<std::string>& f) {
        double h = 0;
        if (f.size() < 3 || f[0].empty() || !ReadPositive(f[2], h))
            return false;
        sheets_[f[0]] = h;
        return true;
    });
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
