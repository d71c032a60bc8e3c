#include "document/data/UserMaterials.h"

#include "document/io/AtomicFile.h"
#include "document/io/InputFile.h"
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

std::string UserMaterialProblem(const UserMaterial& m) {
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
    if (!(m.correctionFactor == 0 || (m.correctionFactor >= 1.0f && m.correctionFactor <= 3.0f)))
        return "修正系数 a 应在 1 到 3 之间, 不能加入材料库 !";
    if (!(m.vapourPermeability == 0 || (std::isfinite(m.vapourPermeability) && m.vapourPermeability > 0)))
        return "蒸汽渗透系数 μ 应是正数 (或不填), 不能加入材料库 !";
    return {};
}

DataFileStatus ReadUserMaterials(std::istream& in, std::vector<UserMaterial>& materials,
                                 std::string_view fileLabel) {
    materials.clear();
    int bad = 0;
    std::string line;
    while (std::getline(in, line)) {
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
            ok = UserMaterialProblem(m).empty();
        }
        if (!ok) {
            ++bad;
            continue;
        }
        materials.push_back(std::move(m));
    }
    if (bad == 0)
        return {};
    return {DataFileState::damaged, Format("用户材料库 <%.*s> 有 %d 行无法读出, 已略去",
                                           static_cast<int>(fileLabel.size()), fileLabel.data(), bad)};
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
