#include "document/data/MaterialFactors.h"

#include "document/io/InputFile.h"
#include "platform/Format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>

namespace zelvin {

namespace {

bool ParseFactor(std::string_view text, float& factor) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 1.0f || v > 3.0f)
        return false;
    factor = v;
    return true;
}

} // namespace

const MaterialEntry* FindMaterial(const MaterialLibrary& library, std::string_view name) {
    const int materials = std::clamp(library.totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    for (int m = 0; m < materials; ++m) {
        const MaterialEntry& e = library.materials[static_cast<std::size_t>(m)];
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

DataFileStatus ReadMaterialFactors(std::istream& in, MaterialLibrary& library, std::string_view fileLabel) {
    const int materials = std::clamp(library.totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    int bad = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        const std::size_t tab2 = tab == std::string::npos ? std::string::npos : line.find('\t', tab + 1);
        float factor = 0;
        if (tab == std::string::npos ||
            !ParseFactor(std::string_view(line).substr(tab + 1, tab2 == std::string::npos ? std::string::npos
                                                                                          : tab2 - tab - 1),
                         factor)) {
            ++bad;
            continue;
        }
        const std::string name = line.substr(0, tab);
        const std::string use = tab2 == std::string::npos ? std::string() : line.substr(tab2 + 1);
        for (int m = 0; m < materials; ++m) {
            MaterialEntry& e = library.materials[static_cast<std::size_t>(m)];
            if (e.name == name) {
                e.correctionFactor = factor;
                e.correctionUse = use;
            }
        }
    }
    if (bad == 0)
        return {};
    return {DataFileState::damaged, Format("修正系数表 <%.*s> 有 %d 行无法读出, 这些材料没有修正系数",
                                           static_cast<int>(fileLabel.size()), fileLabel.data(), bad)};
}

DataFileStatus LoadMaterialFactors(const std::string& path, MaterialLibrary& library) {
    InputFile file; // a FIFO or a device is refused, never waited on
    // Without the table every library material would lose its factor unseen: a missing or
    // unreadable one is reported (the library itself is still used).
    if (FileStatus opened = file.Open(path); !opened)
        return DataFileStatus{
            DataFileState::damaged,
            (file.error() == ENOENT ? Format("找不到修正系数表 <%s>", path.c_str()) : opened.message) +
                "；材料库中的材料本次都没有导热系数的修正系数 a"};
    return ReadMaterialFactors(file.stream(), library, path);
}

} // namespace zelvin
