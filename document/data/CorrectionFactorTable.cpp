#include "document/data/CorrectionFactorTable.h"

#include "document/io/CsvRecords.h"
#include "document/io/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

namespace zelvin {

namespace {

constexpr std::size_t kColumns = 7;

bool IsColumn(const std::string& z) {
    return z == "严寒和寒冷" || z == "夏热冬冷" || z == "夏热冬暖" || z == "温和";
}

std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start)
            names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace

const char* FactorUseText(FactorUse use) {
    return use == FactorUse::External ? "外保温" : "内保温";
}
const char* FactorUseKey(FactorUse use) {
    return use == FactorUse::External ? "external" : "internal";
}

DataFileStatus CorrectionFactorTable::Read(std::istream& in) {
    cells_.clear();
    return ReadCsvRecords(in, "group,", kFileName, [this](const std::vector<std::string>& f) {
        CorrectionFactorCell c;
        bool good = f.size() >= kColumns && !f[0].empty() && (f[2] == "external" || f[2] == "internal") &&
                    IsColumn(f[3]);
        if (good && !f[4].empty()) {
            double v = 0;
            auto [ptr, ec] = std::from_chars(f[4].data(), f[4].data() + f[4].size(), v);
            // The same bounds a typed factor has.
            good =
                ec == std::errc() && ptr == f[4].data() + f[4].size() && std::isfinite(v) && v >= 1 && v <= 3;
            c.factor = v;
        }
        if (!good)
            return false;
        c.group = f[0];
        c.materials = SplitNames(f[1]);
        c.use = f[2] == "external" ? FactorUse::External : FactorUse::Internal;
        c.zone = f[3];
        c.confidence = f[5];
        c.source = f[6];
        cells_.push_back(std::move(c));
        return true;
    });
}

DataFileStatus CorrectionFactorTable::Load(const std::string& path) {
    InputFile file; // a FIFO or a device is refused, never waited on
    if (FileStatus opened = file.Open(path); !opened) {
        cells_.clear();
        DataFileStatus status;
        status.state = DataFileState::missing;
        status.message =
            file.error() == ENOENT ? "找不到导热系数修正系数数据文件 " + path + "。" : opened.message + "。";
        return status;
    }
    return Read(file.stream());
}

bool CorrectionFactorTable::HasMaterial(const std::string& material) const {
    return std::any_of(cells_.begin(), cells_.end(), [&](const CorrectionFactorCell& c) {
        return std::find(c.materials.begin(), c.materials.end(), material) != c.materials.end();
    });
}

const CorrectionFactorCell* CorrectionFactorTable::Find(const std::string& material, FactorUse use,
                                                        const std::string& firstLevel) const {
    // Table B.2 has one column for the severe cold and the cold zones.
    const std::string column = firstLevel == "严寒" || firstLevel == "寒冷" ? "严寒和寒冷" : firstLevel;
    for (const CorrectionFactorCell& c : cells_)
        if (c.use == use && c.zone == column &&
            std::find(c.materials.begin(), c.materials.end(), material) != c.materials.end())
            return &c;
    return nullptr;
}

} // namespace zelvin
