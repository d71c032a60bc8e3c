#include "document/io/BridgeFile.h"

#include "document/data/MaterialFactors.h"
#include "document/data/MaterialLibrary.h"
#include "document/io/AtomicFile.h"
#include "document/io/InputFile.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/SystemErrorText.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>

namespace zelvin {

namespace {

using Json = nlohmann::ordered_json;

// A fault found in the file, with where it is.
struct Fault {
    std::string text;
};

double Number(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end())
        throw Fault{where + Format("缺少 \"%s\"", key)};
    if (!it->is_number())
        throw Fault{where + Format("的 \"%s\" 不是数", key)};
    const double v = it->get<double>();
    if (!std::isfinite(v))
        throw Fault{where + Format("的 \"%s\" 不是有限的数", key)};
    return v;
}

std::string Text(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end())
        throw Fault{where + Format("缺少 \"%s\"", key)};
    if (!it->is_string())
        throw Fault{where + Format("的 \"%s\" 不是文字", key)};
    return it->get<std::string>();
}

const Json& Member(const Json& object, const char* key, bool required) {
    static const Json kNone;
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required)
            throw Fault{Format("缺少 \"%s\"", key)};
        return kNone;
    }
    if (!it->is_array() && !it->is_object())
        throw Fault{Format("\"%s\" 的类型不对", key)};
    return *it;
}

BridgeRectangle Box(const Json& o, const std::string& where) {
    return {Number(o, "x", where), Number(o, "y", where), Number(o, "width", where),
            Number(o, "height", where)};
}

void ReadModel(const Json& root, const BridgeMaterialLookup& lookup, BridgeModel& m) {
    if (!root.is_object())
        throw Fault{"顶层不是 JSON 对象"};
    const auto format = root.find("format");
    if (format == root.end())
        throw Fault{"缺少 \"format\" 项"};
    if (!format->is_number_integer() || format->get<long long>() < 1)
        throw Fault{"\"format\" 项不是正整数"};
    if (format->get<long long>() != kBridgeFileFormat)
        throw Fault{Format("格式 %lld 由较新的版本写入，本版本只读格式 %d", format->get<long long>(),
                           kBridgeFileFormat)};

    const Json& materials = Member(root, "materials", true);
    if (!materials.is_object())
        throw Fault{"\"materials\" 须是以材料名称为键的对象"};
    for (const auto& [name, value] : materials.items()) {
        const std::string where = Format("材料“%s”", name.c_str());
        if (name.empty())
            throw Fault{"材料名称不能为空"};
        BridgeMaterial material;
        material.name = name;
        if (value.is_number()) {
            material.conductivity = material.enteredConductivity = value.get<double>();
        } else if (value.is_object() && value.contains("library")) {
            if (!value["library"].is_boolean() || !value["library"].get<bool>())
                throw Fault{where + "的 \"library\" 须为 true"};
            const std::optional<BridgeLibraryMaterial> found = lookup ? lookup(name) : std::nullopt;
            if (!found)
                throw Fault{where + "不在材料库中"};
            material.fromLibrary = true;
            material.enteredConductivity = found->conductivity;
            material.correctionFactor = found->correctionFactor;
            material.conductivity = found->correctionFactor > 0
                                        ? found->correctionFactor * found->conductivity
                                        : found->conductivity;
        } else {
            throw Fault{where + "须是导热系数（数）或 {\"library\": true}"};
        }
        m.materials.push_back(material);
    }

    const Json& solids = Member(root, "solids", true);
    if (!solids.is_array())
        throw Fault{"\"solids\" 须是数组"};
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const std::string where = Format("第 %d 个实体", static_cast<int>(i + 1));
        const Json& s = solids[i];
        if (!s.is_object())
            throw Fault{where + "不是对象"};
        const std::string name = Text(s, "material", where);
        int index = -1;
        for (std::size_t k = 0; k < m.materials.size(); ++k)
            if (m.materials[k].name == name)
                index = static_cast<int>(k);
        if (index < 0)
            throw Fault{where + Format("的材料“%s”不在 \"materials\" 中", name.c_str())};
        m.solids.push_back({index, Box(s, where)});
    }

    const Json& environments = Member(root, "environments", true);
    if (!environments.is_array())
        throw Fault{"\"environments\" 须是数组"};
    for (std::size_t i = 0; i < environments.size(); ++i) {
        const std::string where = Format("第 %d 个环境", static_cast<int>(i + 1));
        const Json& e = environments[i];
        if (!e.is_object())
            throw Fault{where + "不是对象"};
        BridgeEnvironment env;
        env.name = Text(e, "name", where);
        env.temperature = Number(e, "temperature", where);
        env.surfaceResistance = Number(e, "surfaceResistance", where);
        if (e.contains("relativeHumidity"))
            env.relativeHumidity = Number(e, "relativeHumidity", where);
        env.box = Box(e, where);
        m.environments.push_back(env);
    }

    const Json& probes = Member(root, "probes", false);
    if (!probes.is_null() && !probes.is_array())
        throw Fault{"\"probes\" 须是数组"};
    for (std::size_t i = 0; probes.is_array() && i < probes.size(); ++i) {
        const std::string where = Format("第 %d 个测点", static_cast<int>(i + 1));
        if (!probes[i].is_object())
            throw Fault{where + "不是对象"};
        m.probes.push_back({Number(probes[i], "x", where), Number(probes[i], "y", where)});
    }

    const Json& flanking = Member(root, "flanking", false);
    if (!flanking.is_null() && !flanking.is_array())
        throw Fault{"\"flanking\" 须是数组"};
    for (std::size_t i = 0; flanking.is_array() && i < flanking.size(); ++i) {
        const std::string where = Format("第 %d 个一维参照截面", static_cast<int>(i + 1));
        const Json& f = flanking[i];
        if (!f.is_object())
            throw Fault{where + "不是对象"};
        const auto between = f.find("between");
        if (between == f.end() || !between->is_array() || between->size() != 2 ||
            !(*between)[0].is_string() || !(*between)[1].is_string())
            throw Fault{where + "的 \"between\" 须是两个环境名称"};
        m.flanking.push_back({(*between)[0].get<std::string>(), (*between)[1].get<std::string>(),
                              Number(f, "U", where), Number(f, "length", where)});
    }
    if (root.contains("tolerance"))
        m.tolerance = Number(root, "tolerance", "文件");
}

} // namespace

BridgeMaterialLookup LibraryMaterialLookup(const MaterialLibrary& library) {
    return [&library](const std::string& utf8Name) -> std::optional<BridgeLibraryMaterial> {
        const MaterialEntry* e = FindMaterial(library, utf8Name);
        if (!e)
            return std::nullopt;
        return BridgeLibraryMaterial{e->conductivity, e->correctionFactor};
    };
}

FileStatus ParseBridgeFile(std::string_view text, const std::string& label,
                           const BridgeMaterialLookup& lookup, BridgeModel& model) {
    auto refused = [&](const std::string& why) {
        return FileStatus::Failure(Format("热桥文件“%s”无法读入：%s。", label.c_str(), why.c_str()));
    };
    if (text.size() > kBridgeFileMaxBytes)
        return refused("文件过大");
    Json root;
    try {
        root = Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's own text quotes the bytes it stopped at, which need not be UTF-8.
        return refused(Format("不是有效的 JSON（第 %zu 字节处）", static_cast<std::size_t>(e.byte)));
    } catch (const nlohmann::json::exception&) {
        return refused("不是有效的 JSON");
    }
    BridgeModel read;
    try {
        ReadModel(root, lookup, read);
    } catch (const Fault& fault) {
        return refused(fault.text);
    } catch (const nlohmann::json::exception&) {
        return refused("内容的类型不对");
    }
    if (std::string why = CheckBridgeModel(read); !why.empty())
        return refused(why);
    model = std::move(read);
    return FileStatus::Success();
}

FileStatus ReadBridgeFile(const std::string& path, const BridgeMaterialLookup& lookup, BridgeModel& model) {
    InputFile in;
    if (FileStatus opened = in.Open(path); !opened)
        return opened;
    std::string text;
    bool more = false;
    if (!in.ReadUpTo(kBridgeFileMaxBytes, text, more))
        return FileStatus::Failure(
            Format("热桥文件“%s”读取失败：%s。", path.c_str(), SystemErrorText(errno).c_str()));
    if (more)
        return FileStatus::Failure(Format("热桥文件“%s”无法读入：文件过大。", path.c_str()));
    return ParseBridgeFile(text, path, lookup, model);
}

std::string SerializeBridgeModel(const BridgeModel& m) {
    Json root;
    root["format"] = kBridgeFileFormat;
    Json materials = Json::object();
    for (const BridgeMaterial& material : m.materials) {
        if (material.fromLibrary)
            materials[material.name] = Json{{"library", true}};
        else
            materials[material.name] = material.conductivity;
    }
    root["materials"] = materials;
    auto box = [](Json& o, const BridgeRectangle& r) {
        o["x"] = r.x;
        o["y"] = r.y;
        o["width"] = r.width;
        o["height"] = r.height;
    };
    Json solids = Json::array();
    for (const BridgeSolid& s : m.solids) {
        Json o;
        o["material"] = m.materials[s.material].name;
        box(o, s.box);
        solids.push_back(o);
    }
    root["solids"] = solids;
    Json environments = Json::array();
    for (const BridgeEnvironment& e : m.environments) {
        Json o;
        o["name"] = e.name;
        o["temperature"] = e.temperature;
        o["surfaceResistance"] = e.surfaceResistance;
        if (e.relativeHumidity)
            o["relativeHumidity"] = *e.relativeHumidity;
        box(o, e.box);
        environments.push_back(o);
    }
    root["environments"] = environments;
    if (!m.probes.empty()) {
        Json probes = Json::array();
        for (const BridgePoint& p : m.probes)
            probes.push_back(Json{{"x", p.x}, {"y", p.y}});
        root["probes"] = probes;
    }
    if (!m.flanking.empty()) {
        Json flanking = Json::array();
        for (const BridgeFlanking& f : m.flanking)
            flanking.push_back(Json{{"between", {f.first, f.second}}, {"U", f.u}, {"length", f.length}});
        root["flanking"] = flanking;
    }
    if (m.tolerance != BridgeModel().tolerance)
        root["tolerance"] = m.tolerance;
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

FileStatus WriteBridgeFile(const std::string& path, const BridgeModel& model) {
    return WriteFileAtomically(path, SerializeBridgeModel(model));
}

} // namespace zelvin

#include "document/data/UserMaterials.h"
#include "document/io/MaterialFiles.h"

#include <memory>
#include <vector>

namespace zelvin {

BridgeMaterialLookup LoadBridgeLibraryLookup(const std::string& libraryPath, const std::string& factorsPath,
                                             const std::string& userLibraryPath) {
    auto library = std::make_shared<MaterialLibrary>();
    if (LoadMaterialLibrary(libraryPath, *library).missing())
        library.reset();
    else
        (void)LoadMaterialFactors(factorsPath, *library);
    auto user = std::make_shared<std::vector<UserMaterial>>();
    (void)LoadUserMaterials(userLibraryPath, *user);
    return [library, user](const std::string& name) -> std::optional<BridgeLibraryMaterial> {
        if (library)
            if (auto found = LibraryMaterialLookup(*library)(name))
                return found;
        for (const UserMaterial& m : *user)
            if (m.name == name)
                return BridgeLibraryMaterial{m.conductivity, m.correctionFactor};
        return std::nullopt;
    };
}

} // namespace zelvin
