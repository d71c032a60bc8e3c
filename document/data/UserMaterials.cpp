#include "document/data/UserMaterials.h"

#include "document/io/AtomicFile.h"
#include "document/io/InputFile.h"
#include "engine/InputBounds.h"
#include "engine/LayerBounds.h"
#include "platform/Format.h"
#include "platform/Gbk.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>

namespace zelvin {

namespace {

constexpr std::string_view kHeader =
    "# Zelvin user materials: name, conductivity W/(m*K), density kg/m3, "
    "specific heat kJ/(kg*K), correction factor (0: none)[, vapour permeability "
    "1e-4 g/(m*h*Pa)]; tab separated";

bool ParseValue(std::string_view text, float& value) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    return fields;
}

void AppendNumber(std::string& out, float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

} // namespace

namespace {

// What keeps a row from being a material at all: a name the file cannot hold, a figure that is no
// positive number. (A row with one does not read; one outside the bounds is named.)
std::string BasicProblem(const UserMaterial& m) {
    if (m.name.empty())
        return "材料名称为空, 不能加入材料库 !";
    if (m.name.find_first_of("\t\r\n") != std::string::npos)
        return "材料名称不能含有制表符或换行, 不能加入材料库 !";
    const std::string gbk = Utf8ToGbk(m.name);
    if (GbkToUtf8(gbk) != m.name)
        return "材料名称含有 GBK 不能表示的字符, 不能加入材料库 !";
    if (gbk.size() > kMaxUserMaterialNameBytes)
        return Format("材料名称长于 %d 字节 (%d 个汉字), 不能加入材料库 !",
                      static_cast<int>(kMaxUserMaterialNameBytes),
                      static_cast<int>(kMaxUserMaterialNameBytes / 2));
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(m.conductivity) || !positive(m.density) || !positive(m.specificHeat))
        return "导热系数、容重和比热容都应是正数, 不能加入材料库 !";
    if (!(m.vapourPermeability == 0 || (std::isfinite(m.vapourPermeability) && m.vapourPermeability > 0)))
        return "蒸汽渗透系数 μ 应是正数 (或不填), 不能加入材料库 !";
    return {};
}

} // namespace

std::string UserMaterialProblem(const UserMaterial& m) {
    if (std::string problem = BasicProblem(m); !problem.empty())
        return problem;
    if (!(m.correctionFactor == 0 || (m.correctionFactor >= static_cast<float>(kCorrectionFactorBound.low) &&
                                      m.correctionFactor <= static_cast<float>(kCorrectionFactorBound.high))))
        return Format("修正系数 a 应在 %g 到 %g 之间, 不能加入材料库 !", kCorrectionFactorBound.low,
                      kCorrectionFactorBound.high);
    if (const std::string why = UserMaterialOutsideBounds(m); !why.empty())
        return why + " 不能加入材料库 !";
    return {};
}

std::string UserMaterialOutsideBounds(const UserMaterial& m) {
    if (const std::vector<std::string> outside =
            MaterialOutsideBounds(m.conductivity, m.density, m.specificHeat);
        !outside.empty())
        return outside.front();
    // 0 stands for no factor and no μ.
    const auto stored = [](const InputBound& bound, float v) {
        return v == 0 || (v >= static_cast<float>(bound.low) && v <= static_cast<float>(bound.high))
                   ? std::string()
                   : OutsideBound(bound, v);
    };
    if (std::string why = stored(kCorrectionFactorBound, m.correctionFactor); !why.empty())
        return why;
    return stored(kVapourPermeabilityBound, m.vapourPermeability);
}

DataFileStatus ReadUserMaterials(std::istream& in, std::vector<UserMaterial>& materials,
                                 std::string_view fileLabel) {
    materials.clear();
    int bad = 0;
    int lineNumber = 0;
    std::vector<std::string> outside; // one line for each row left out for a figure out of bounds
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = Fields(line);
        UserMaterial m;
        bool ok = (fields.size() == 5 || fields.size() == 6) && ParseValue(fields[1], m.conductivity) &&
                  ParseValue(fields[2], m.density) && ParseValue(fields[3], m.specificHeat) &&
                  ParseValue(fields[4], m.correctionFactor) &&
                  (fields.size() == 5 || ParseValue(fields[5], m.vapourPermeability));
        if (ok) {
            m.name = std::string(fields[0]);
            ok = BasicProblem(m).empty();
        }
        if (ok)
            if (const std::string why = UserMaterialOutsideBounds(m); !why.empty()) {
                outside.push_back(Format("第 %d 行 <%s> 已略去: ", lineNumber, m.name.c_str()) + why);
                continue;
            }
        if (!ok) {
            ++bad;
            continue;
        }
        materials.push_back(std::move(m));
    }
    if (bad == 0 && outside.empty())
        return {};
    const std::string label(fileLabel);
    std::string message = bad > 0 ? Format("用户材料库 <%s> 有 %d 行无法读出, 已略去", label.c_str(), bad)
                                  : Format("用户材料库 <%s> 有数值超出允许范围的材料:", label.c_str());
    constexpr std::size_t kNamedRows = 10; // named one by one; the rest are counted
    for (std::size_t k = 0; k < outside.size() && k < kNamedRows; ++k)
        message += "\n" + outside[k];
    if (outside.size() > kNamedRows)
        message += Format("\n另有 %zu 行的数值超出允许范围, 也已略去", outside.size() - kNamedRows);
    return {DataFileState::damaged, message};
}

DataFileStatus LoadUserMaterials(const std::string& path, std::vector<UserMaterial>& materials) {
    materials.clear();
    InputFile file; // a FIFO or a device is refused, never waited on
    if (FileStatus opened = file.Open(path); !opened)
        return file.error() == ENOENT ? DataFileStatus{}
                                      : DataFileStatus{DataFileState::damaged, opened.message};
    return ReadUserMaterials(file.stream(), materials, path);
}

std::string FormatUserMaterials(const std::vector<UserMaterial>& materials) {
    std::string out(kHeader);
    out += '\n';
    for (const UserMaterial& m : materials) {
        out += m.name;
        for (float v : {m.conductivity, m.density, m.specificHeat, m.correctionFactor}) {
            out += '\t';
            AppendNumber(out, v);
        }
        if (m.vapourPermeability > 0) {
            out += '\t';
            AppendNumber(out, m.vapourPermeability);
        }
        out += '\n';
    }
    return out;
}

DataFileStatus AddUserMaterial(const std::string& path, const UserMaterial& material,
                               std::vector<UserMaterial>& materials) {
    const DataFileStatus read = LoadUserMaterials(path, materials);
    // Lines this program cannot read may still be the user's work: they are not overwritten.
    if (!read.ok())
        return {DataFileState::notWritten, read.message + "\n未加入新材料, 文件保持不变"};
    if (const std::string problem = UserMaterialProblem(material); !problem.empty())
        return {DataFileState::notWritten, problem};
    std::vector<UserMaterial> next = materials;
    bool replaced = false;
    for (UserMaterial& m : next)
        if (m.name == material.name) {
            m = material;
            replaced = true;
        }
    if (!replaced)
        next.push_back(material);
    const FileStatus written = WriteFileAtomically(path, FormatUserMaterials(next));
    if (!written)
        return {DataFileState::notWritten, "无法写入用户材料库 <" + path + ">\n" + written.message};
    materials = std::move(next);
    return {};
}

} // namespace zelvin
