#include "document/io/ProjectFile.h"

#include "bridge/BridgeTemplates.h"
#include "document/io/AtomicFile.h"
#include "document/io/InputFile.h"
#include "platform/SystemErrorText.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

namespace zelvin {

namespace {

// Far above a building's worth of constructions; a larger file is not a project.
constexpr std::uintmax_t kMaxBytes = 4u * 1024u * 1024u;
constexpr std::size_t kMaxConstructions = 1000;
constexpr std::size_t kMaxText = 4096;
constexpr std::size_t kMaxBridges = 100;
// Far above any building's: 10 km² of one construction, 100 m of bridge per m².
constexpr double kMaxArea = 1e7;
constexpr double kMaxLengthPerArea = 100;
constexpr double kMaxLength = 1e7;

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct TextKey {
    const char* key;
    std::string Project::*member;
};
constexpr TextKey kProjectKeys[] = {
    {"name", &Project::name},
    {"site", &Project::site},
    {"organisation", &Project::organisation},
    {"designer", &Project::designer},
    {"checker", &Project::checker},
    {"reviewer", &Project::reviewer},
    {"date", &Project::date},
};

std::string Shortest(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

FileStatus Refused(const std::string& path, const std::string& why) {
    return FileStatus::Failure("工程文件“" + path + "”无法读入：" + why + "。");
}

bool ReadText(const Json& object, const char* key, std::string& out, std::string& why,
              bool required = false) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required)
            why = std::string("缺少 \"") + key + "\" 项";
        return !required;
    }
    if (!it->is_string()) {
        why = std::string("\"") + key + "\" 项不是文字";
        return false;
    }
    out = it->get<std::string>();
    if (out.size() > kMaxText) {
        why = std::string("\"") + key + "\" 项过长";
        return false;
    }
    if (required && out.empty()) {
        why = std::string("\"") + key + "\" 项为空";
        return false;
    }
    return true;
}

// A positive finite number up to `maximum` under `key`, when the key is there.
bool ReadPositive(const Json& object, const char* key, double maximum, std::optional<double>& out,
                  std::string& why) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return true;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0 ||
        it->get<double>() > maximum) {
        why = std::string("\"") + key + "\" 项不是 0 到 " + Shortest(maximum) + " 之间的正数";
        return false;
    }
    out = it->get<double>();
    return true;
}

bool ReadBridge(const Json& j, ProjectBridge& b, std::string& why) {
    if (!j.is_object()) {
        why = "不是 JSON 对象";
        return false;
    }
    if (!ReadText(j, "name", b.name, why, true) || !ReadText(j, "file", b.file, why) ||
        !ReadText(j, "template", b.templateKey, why))
        return false;
    if (b.file.empty() == b.templateKey.empty()) {
        why = "须给出 \"file\"（热桥文件）与 \"template\"（模板）二者之一";
        return false;
    }
    BridgeTemplateParameters parameters;
    if (!b.templateKey.empty()) {
        BridgeTemplateKind kind;
        if (!BridgeTemplateFromKey(b.templateKey, kind)) {
            std::string keys;
            for (BridgeTemplateKind k : AllBridgeTemplates())
                keys += (keys.empty() ? "" : "、") + std::string(BridgeTemplateKey(k));
            why = "模板“" + b.templateKey + "”不认识（可用：" + keys + "）";
            return false;
        }
    }
    if (const auto p = j.find("parameters"); p != j.end() && !p->is_null()) {
        if (!p->is_object() || b.templateKey.empty()) {
            why = "\"parameters\" 项须是模板参数的 JSON 对象";
            return false;
        }
        for (auto it = p->begin(); it != p->end(); ++it) {
            if (!it->is_number()) {
                why = "模板参数 " + it.key() + " 不是数";
                return false;
            }
            if (!SetBridgeTemplateParameter(parameters, it.key(), it->get<double>(), why))
                return false;
            b.parameters.emplace_back(it.key(), it->get<double>());
        }
    }
    if (!ReadPositive(j, "lengthPerArea", kMaxLengthPerArea, b.lengthPerArea, why) ||
        !ReadPositive(j, "length", kMaxLength, b.length, why))
        return false;
    if (b.lengthPerArea.has_value() == b.length.has_value()) {
        why = "须给出 \"lengthPerArea\"（每平方米构造的热桥长度）与 \"length\"（热桥总长）二者之一";
        return false;
    }
    return true;
}

bool ReadConstruction(const Json& j, ProjectConstruction& c, std::string& why) {
    if (!j.is_object()) {
        why = "不是 JSON 对象";
        return false;
    }
    std::string kind, indoor = "natural";
    if (!ReadText(j, "name", c.name, why, true) || !ReadText(j, "kind", kind, why, true) ||
        !ReadText(j, "section", c.section, why, true) || !ReadText(j, "indoor", indoor, why))
        return false;
    const std::optional<ConstructionKind> k = KindFromWord(kind);
    if (!k) {
        why = "类型“" + kind + "”不认识（可用：" + KindWordList() + "）";
        return false;
    }
    c.kind = *k;
    if (indoor != "ac" && indoor != "natural") {
        why = "室内条件“" + indoor + "”不认识（ac 或 natural）";
        return false;
    }
    c.indoorCondition = indoor == "ac" ? 0 : 1;
    c.orientations.clear();
    if (const auto o = j.find("orientations"); o != j.end()) {
        if (!o->is_array() || o->size() > 5) {
            why = "\"orientations\" 项不是朝向的列表";
            return false;
        }
        for (const Json& word : *o) {
            const std::optional<int> d =
                word.is_string() ? OrientationFromKey(word.get<std::string>()) : std::nullopt;
            if (!d) {
                why = "\"orientations\" 中有不认识的朝向";
                return false;
            }
            c.orientations.push_back(*d);
        }
    } else {
        c.orientations = DefaultOrientations(c.kind);
    }
    if (!OrientationsFit(c.kind, c.orientations, why))
        return false;
    if (const auto l = j.find("limit"); l != j.end() && !l->is_null()) {
        const auto v = l->is_object() ? l->find("value") : l->end();
        if (v == l->end() || !v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() <= 0) {
            why = "\"limit\" 项的 \"value\" 不是正数";
            return false;
        }
        TypedLimit typed;
        typed.value = v->get<double>();
        if (!ReadText(*l, "note", typed.note, why))
            return false;
        c.limit = typed;
    }
    if (!ReadPositive(j, "area", kMaxArea, c.area, why))
        return false;
    if (const auto list = j.find("bridges"); list != j.end() && !list->is_null()) {
        if (!list->is_array() || list->size() > kMaxBridges) {
            why = "\"bridges\" 项不是热桥的列表（至多 " + std::to_string(kMaxBridges) + " 个）";
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            ProjectBridge b;
            if (!ReadBridge((*list)[i], b, why)) {
                why = "的第 " + std::to_string(i + 1) + " 个热桥" + why;
                return false;
            }
            c.bridges.push_back(std::move(b));
        }
    }
    return BridgesFit(c, why);
}

} // namespace

FileStatus ProjectFile::Read(const std::string& path, Project& out) {
    InputFile in;
    if (FileStatus opened = in.Open(path); !opened)
        return opened;
    if (in.size() > kMaxBytes)
        return Refused(path, "文件过大");
    std::string text;
    bool more = false;
    if (!in.ReadUpTo(kMaxBytes, text, more))
        return Refused(path, SystemErrorText(errno));
    if (more)
        return Refused(path, "文件过大");
    return Parse(text, path, out);
}

FileStatus ProjectFile::Parse(std::string_view text, const std::string& path, Project& out) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception&) {
        return Refused(path, "不是有效的 JSON");
    }
    if (!j.is_object())
        return Refused(path, "顶层不是 JSON 对象");
    const auto format = j.find("format");
    if (format == j.end())
        return Refused(path, "缺少 \"format\" 项");
    if (!format->is_number_integer() || format->get<long long>() < 1)
        return Refused(path, "\"format\" 项不是正整数");
    if (format->get<long long>() != kFormat)
        return Refused(path, "格式 " + std::to_string(format->get<long long>()) +
                                 " 由较新的版本写入，本版本只读格式 " + std::to_string(kFormat));

    Project p;
    std::string why;
    if (const auto fields = j.find("project"); fields != j.end()) {
        if (!fields->is_object())
            return Refused(path, "\"project\" 项不是 JSON 对象");
        for (const TextKey& k : kProjectKeys)
            if (!ReadText(*fields, k.key, p.*k.member, why))
                return Refused(path, "\"project\" 中" + why);
    }
    std::string building = "residential";
    if (!ReadText(j, "city", p.city, why) || !ReadText(j, "zone", p.zone, why) ||
        !ReadText(j, "building", building, why))
        return Refused(path, why);
    const std::optional<BuildingType> type = BuildingFromWord(building);
    if (!type)
        return Refused(path, "建筑类型“" + building + "”不认识（residential、public-a 或 public-b）");
    p.building = *type;
    if (const auto s = j.find("storeys"); s != j.end() && !s->is_null()) {
        if (!s->is_number_integer() || s->get<long long>() < 1 || s->get<long long>() > 300)
            return Refused(path, "\"storeys\" 项不是 1 到 300 的整数");
        p.storeys = static_cast<int>(s->get<long long>());
    }
    if (const auto s = j.find("shapeFactor"); s != j.end() && !s->is_null()) {
        if (!s->is_number() || !std::isfinite(s->get<double>()) || s->get<double>() <= 0 ||
            s->get<double>() > 5)
            return Refused(path, "\"shapeFactor\" 项不是 0 到 5 之间的正数");
        p.shapeFactor = s->get<double>();
    }
    if (const auto list = j.find("constructions"); list != j.end()) {
        if (!list->is_array())
            return Refused(path, "\"constructions\" 项不是列表");
        if (list->size() > kMaxConstructions)
            return Refused(path, "构造多于 " + std::to_string(kMaxConstructions) + " 个");
        std::set<std::string> names;
        for (std::size_t i = 0; i < list->size(); ++i) {
            ProjectConstruction c;
            if (!ReadConstruction((*list)[i], c, why))
                return Refused(path, "第 " + std::to_string(i + 1) + " 个构造" + why);
            if (!names.insert(c.name).second)
                return Refused(path, "构造名称“" + c.name + "”重复");
            p.constructions.push_back(std::move(c));
        }
    }
    for (const char* known :
         {"format", "project", "city", "zone", "building", "storeys", "shapeFactor", "constructions"})
        j.erase(known);
    p.unknown = std::move(j);
    out = std::move(p);
    return FileStatus::Success();
}

std::string ProjectFile::Serialize(const Project& p) {
    OrderedJson j;
    j["format"] = kFormat;
    OrderedJson fields = OrderedJson::object();
    for (const TextKey& k : kProjectKeys)
        if (!(p.*k.member).empty())
            fields[k.key] = p.*k.member;
    j["project"] = std::move(fields);
    j["city"] = p.city;
    if (!p.zone.empty())
        j["zone"] = p.zone;
    j["building"] = BuildingWord(p.building);
    if (p.storeys)
        j["storeys"] = *p.storeys;
    if (p.shapeFactor)
        j["shapeFactor"] = *p.shapeFactor;
    OrderedJson list = OrderedJson::array();
    for (const ProjectConstruction& c : p.constructions) {
        OrderedJson e;
        e["name"] = c.name;
        e["kind"] = KindWord(c.kind);
        OrderedJson orientations = OrderedJson::array();
        for (int o : c.orientations)
            orientations.push_back(OrientationKey(o));
        e["orientations"] = std::move(orientations);
        e["indoor"] = c.indoorCondition == 0 ? "ac" : "natural";
        e["section"] = c.section;
        if (c.limit) {
            OrderedJson l;
            l["value"] = c.limit->value;
            if (!c.limit->note.empty())
                l["note"] = c.limit->note;
            e["limit"] = std::move(l);
        }
        if (c.area)
            e["area"] = *c.area;
        if (!c.bridges.empty()) {
            OrderedJson bridges = OrderedJson::array();
            for (const ProjectBridge& b : c.bridges) {
                OrderedJson jb;
                jb["name"] = b.name;
                if (!b.file.empty())
                    jb["file"] = b.file;
                else
                    jb["template"] = b.templateKey;
                if (!b.parameters.empty()) {
                    OrderedJson parameters = OrderedJson::object();
                    for (const auto& [key, value] : b.parameters)
                        parameters[key] = value;
                    jb["parameters"] = std::move(parameters);
                }
                if (b.lengthPerArea)
                    jb["lengthPerArea"] = *b.lengthPerArea;
                else if (b.length)
                    jb["length"] = *b.length;
                bridges.push_back(std::move(jb));
            }
            e["bridges"] = std::move(bridges);
        }
        list.push_back(std::move(e));
    }
    j["constructions"] = std::move(list);
    for (auto it = p.unknown.begin(); it != p.unknown.end(); ++it)
        j[it.key()] = it.value();
    return j.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

FileStatus ProjectFile::Write(const std::string& path, const Project& project) {
    return WriteFileAtomically(path, Serialize(project));
}

std::string ProjectFile::FolderOf(const std::string& projectPath) {
    const std::size_t slash = projectPath.rfind('/');
    return slash == std::string::npos ? std::string("./") : projectPath.substr(0, slash + 1);
}

std::string ProjectFile::SectionPath(const std::string& projectPath, const ProjectConstruction& c) {
    if (!c.section.empty() && c.section[0] == '/')
        return c.section;
    return FolderOf(projectPath) + c.section;
}

std::string ProjectFile::RelativeSectionPath(const std::string& projectPath, const std::string& sectionPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(FolderOf(projectPath)), ec).lexically_normal();
    const fs::path section = fs::absolute(fs::path(sectionPath), ec).lexically_normal();
    if (ec)
        return sectionPath;
    const fs::path relative = section.lexically_relative(folder);
    return relative.empty() ? sectionPath : relative.generic_string();
}

} // namespace zelvin
