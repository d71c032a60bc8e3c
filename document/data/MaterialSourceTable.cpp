#include "document/data/MaterialSourceTable.h"

#include "document/io/CsvRecords.h"
#include "document/io/InputFile.h"

#include <cerrno>

namespace zelvin {

namespace {

constexpr const char* kOldTable = "old-table";
constexpr const char* kFactorTable = "B2"; // GB 50176-2016 table B.2, the correction factors

} // namespace

DataFileStatus MaterialSourceTable::Read(std::istream& in) {
    rows_.clear();
    return ReadCsvRecords(in, "group,", kFileName, [this](const std::vector<std::string>& f) {
        if (f.size() < 8 || f[1].empty())
            return false;
        rows_[f[1]] = Row{f[7], f.size() > 8 ? f[8] : std::string()};
        return true;
    });
}

DataFileStatus MaterialSourceTable::Load(const std::string& path) {
    InputFile file; // a FIFO or a device is refused, never waited on
    if (FileStatus opened = file.Open(path); !opened) {
        rows_.clear();
        DataFileStatus status;
        status.state = DataFileState::missing;
        status.message = file.error() == ENOENT ? "找不到材料来源表 " + path + "。" : opened.message;
        return status;
    }
    return Read(file.stream());
}

const MaterialSourceTable::Row* MaterialSourceTable::Find(const std::string& nameUtf8) const {
    if (nameUtf8.empty())
        return nullptr;
    if (auto it = rows_.find(nameUtf8); it != rows_.end())
        return &it->second;
    // A cut name: the one row whose name starts with it.
    auto it = rows_.lower_bound(nameUtf8);
    if (it != rows_.end() && it->first.rfind(nameUtf8, 0) == 0) {
        auto next = std::next(it);
        if (next == rows_.end() || next->first.rfind(nameUtf8, 0) != 0)
            return &it->second;
    }
    return nullptr;
}

std::string MaterialSourceTable::SourceText(const std::string& ids) {
    if (ids.empty())
        return "未注明";
    std::string text, others;
    bool old = false, factors = false;
    std::size_t start = 0;
    while (start <= ids.size()) {
        const std::size_t end = std::min(ids.find(';', start), ids.size());
        const std::string id = ids.substr(start, end - start);
        if (id == kOldTable)
            old = true;
        else if (id == kFactorTable)
            factors = true;
        else if (!id.empty())
            others += (others.empty() ? "" : "、") + id;
        start = end + 1;
    }
    if (old)
        text = "GB 50176-93 材料表（旧版）";
    if (!others.empty())
        text +=
            (text.empty() ? "" : "；") + std::string("公开资料 ") + others + "（见 materials-sources.md）";
    if (factors)
        text += (text.empty() ? "" : "；") + std::string("修正系数 a：GB 50176-2016 表B.2（公开 OCR 文本）");
    return text.empty() ? "未注明" : text;
}

std::string MaterialSourceTable::ConfidenceText(const std::string& ids) {
    if (ids.empty())
        return "无来源记录";
    // No figure of the table has been checked against the 2016 edition's table B.1.
    if (ids == kOldTable)
        return "旧版规范数值，未与 GB 50176-2016 表B.1 核对";
    return "二手公开资料，未与 GB 50176-2016 表B.1 核对";
}

} // namespace zelvin
