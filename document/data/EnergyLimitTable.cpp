#include "document/data/EnergyLimitTable.h"

#include "document/io/CsvFields.h"
#include "document/io/InputFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <map>

namespace zelvin {

namespace {

bool ReadNumber(std::string_view text, double& out) {
    if (text.empty())
        return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

std::string NumberText(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<BuildingType> BuildingOfClass(const std::string& text) {
    if (text == "residential")
        return BuildingType::Residential;
    if (text.rfind("public class A", 0) == 0)
        return BuildingType::PublicA;
    if (text.rfind("public class B", 0) == 0)
        return BuildingType::PublicB;
    return std::nullopt;
}

// The tables name the same kind of part in a few ways (by building type and zone); doors,
// balcony door panels and movement joints are not sections and have no kind.
std::optional<ConstructionKind> KindOfElement(const std::string& element) {
    static const std::map<std::string, ConstructionKind> kinds{
        {"外墙", ConstructionKind::Wall},
        {"外墙(包括非透光幕墙)", ConstructionKind::Wall},
        {"屋面", ConstructionKind::Roof},
        {"架空或外挑楼板", ConstructionKind::FloorOpen},
        {"底面接触室外空气的架空或外挑楼板", ConstructionKind::FloorOpen},
        {"分隔供暖与非供暖空间的楼板", ConstructionKind::FloorUnheated},
        {"地下车库与供暖房间之间的楼板", ConstructionKind::FloorUnheated},
        {"地下车库和供暖房间之间的楼板", ConstructionKind::FloorUnheated},
        {"分隔供暖与非供暖空间的隔墙", ConstructionKind::WallUnheated},
        {"非供暖楼梯间与供暖房间之间的隔墙", ConstructionKind::WallUnheated},
        {"分户墙、楼梯间隔墙、外走廊隔墙", ConstructionKind::WallUnheated},
        {"非供暖地下室顶板(上部为供暖房间时)", ConstructionKind::BasementCeiling},
        {"分隔供暖设计温度温差大于5K的隔墙、楼板", ConstructionKind::Partition5K},
        {"楼板", ConstructionKind::FloorInterior},
        {"周边地面", ConstructionKind::GroundPerimeter},
        {"地下室外墙(与土壤接触的外墙)", ConstructionKind::BasementWall},
        {"供暖地下室与土壤接触的外墙", ConstructionKind::BasementWall},
        {"供暖、空调地下室外墙(与土壤接触的墙)", ConstructionKind::BasementWall},
    };
    auto it = kinds.find(element);
    if (it == kinds.end())
        return std::nullopt;
    return it->second;
}

// "≤3层", ">3层", "S≤0.30", "0.30<S≤0.50", "D>2.5", "all".
bool ReadCondition(const std::string& text, EnergyLimitRow& row) {
    std::string c = text;
    static const std::string storey = "层", le = "≤";
    if (const std::size_t at = c.find(storey); at != std::string::npos)
        c.erase(at, storey.size());
    if (c == "all")
        return true;
    const std::size_t lt = c.find('<');
    const std::size_t gt = c.find('>');
    const std::size_t atMost = c.find(le);
    if (lt != std::string::npos) {
        double v = 0;
        if (!ReadNumber(std::string_view(c).substr(0, lt), v))
            return false;
        row.above = v;
    }
    if (gt != std::string::npos) {
        double v = 0;
        if (!ReadNumber(std::string_view(c).substr(gt + 1), v))
            return false;
        row.above = v;
    }
    if (atMost != std::string::npos) {
        double v = 0;
        if (!ReadNumber(std::string_view(c).substr(atMost + le.size()), v))
            return false;
        row.atMost = v;
    }
    return row.above || row.atMost;
}

std::optional<LimitSplit> SplitOf(const std::string& text) {
    if (text == "none")
        return LimitSplit::None;
    if (text == "storeys")
        return LimitSplit::Storeys;
    if (text == "shape factor")
        return LimitSplit::ShapeFactor;
    if (text == "D")
        return LimitSplit::D;
    return std::nullopt;
}

std::optional<LimitConfidence> ConfidenceOf(const std::string& text) {
    if (text == "read")
        return LimitConfidence::Read;
    if (text == "inferred")
        return LimitConfidence::Inferred;
    if (text == "doubtful")
        return LimitConfidence::Doubtful;
    return std::nullopt;
}

} // namespace

bool EnergyLimitRow::Covers(double x) const {
    if (split == LimitSplit::None)
        return true;
    return (!above || x > *above) && (!atMost || x <= *atMost);
}

DataFileStatus EnergyLimitTable::Read(std::istream& in, const std::string& fileName) {
    rows_.clear();
    DataFileStatus status;
    auto damaged = [&](int line, const std::string& why) {
        if (status.ok()) {
            status.state = DataFileState::damaged;
            status.message = fileName + " 第 " + std::to_string(line) + " 行" + why;
        }
    };
    std::map<std::string, std::size_t> column;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitCsvLine(line);
        if (column.empty()) {
            for (std::size_t i = 0; i < f.size(); ++i)
                column.emplace(f[i], i);
            for (const char* needed : {"code", "table", "building_class", "zone", "element_cn", "quantity",
                                       "split_by", "condition", "value", "confidence"})
                if (!column.count(needed)) {
                    rows_.clear();
                    status.state = DataFileState::damaged;
                    status.message = fileName + " 的表头缺少列 " + needed + "，限值表无法读取。";
                    return status;
                }
            continue;
        }
        auto field = [&](const char* name) -> std::string {
            auto it = column.find(name);
            return it != column.end() && it->second < f.size() ? f[it->second] : std::string();
        };
        EnergyLimitRow row;
        row.code = field("code");
        row.table = field("table");
        row.zone = field("zone");
        row.element = field("element_cn");
        row.condition = field("condition");
        row.agreement = field("agreement");
        row.firstTranscription = field("moosas");
        row.secondTranscription = field("lbt");
        row.source = field("source");
        row.note = field("note");
        const std::optional<BuildingType> building = BuildingOfClass(field("building_class"));
        const std::string quantity = field("quantity");
        const std::optional<LimitSplit> split = SplitOf(field("split_by"));
        const std::optional<LimitConfidence> confidence = ConfidenceOf(field("confidence"));
        const bool good = building && (quantity == "K" || quantity == "R") && split && confidence &&
                          !row.zone.empty() && !row.element.empty() &&
                          ReadNumber(field("value"), row.value) && row.value > 0 &&
                          (*split == LimitSplit::None || ReadCondition(row.condition, row));
        if (!good) {
            damaged(lineNumber, "无法读取，该行已略去。");
            continue;
        }
        row.building = *building;
        row.quantity = quantity == "K" ? LimitQuantity::K : LimitQuantity::R;
        row.split = *split;
        row.confidence = *confidence;
        row.kind = KindOfElement(row.element);
        rows_.push_back(std::move(row));
    }
    if (column.empty() && status.ok()) {
        status.state = DataFileState::damaged;
        status.message = fileName + " 是空的，限值表无法读取。";
    }
    return status;
}

DataFileStatus EnergyLimitTable::Load(const std::string& path) {
    InputFile file;
    if (FileStatus opened = file.Open(path); !opened) {
        rows_.clear();
        DataFileStatus status;
        status.state = DataFileState::missing;
        status.message = file.error() == ENOENT ? "找不到节能限值表 " + path + "，无法进行节能限值验算。"
                                                : opened.message + "，无法进行节能限值验算。";
        return status;
    }
    const std::size_t slash = path.rfind('/');
    return Read(file.stream(), slash == std::string::npos ? path : path.substr(slash + 1));
}

EnergyLimitMatch EnergyLimitTable::Find(const EnergyLimitQuery& q) const {
    EnergyLimitMatch match;
    bool kindInTable = false;
    for (const EnergyLimitRow& row : rows_) {
        if (row.zone != q.zone || row.building != q.building || row.kind != q.kind)
            continue;
        kindInTable = true;
        double x = 0;
        switch (row.split) {
        case LimitSplit::None:
            break;
        case LimitSplit::Storeys:
            if (!q.storeys) {
                match.message = std::string("该限值按层数区分（") + row.table + "），请给出建筑层数。";
                return match;
            }
            x = *q.storeys;
            break;
        case LimitSplit::ShapeFactor:
            if (!q.shapeFactor) {
                match.message = std::string("该限值按体形系数区分（") + row.table + "），请给出体形系数。";
                return match;
            }
            x = *q.shapeFactor;
            break;
        case LimitSplit::D:
            x = q.D;
            break;
        }
        if (row.Covers(x)) {
            match.row = &row;
            return match;
        }
    }
    if (kindInTable)
        match.message = "体形系数超出限值表的范围（" + std::string(BuildingName(q.building)) + " " + q.zone +
                        "），没有可用的限值。";
    else
        match.message = std::string("限值表中没有 ") + BuildingName(q.building) + " " +
                        (q.zone.empty() ? "（气候区未知）" : q.zone + " 区") + " " + KindName(q.kind) +
                        " 的限值。";
    return match;
}

std::string LimitFigureText(const EnergyLimitRow& row) {
    return std::string(row.quantity == LimitQuantity::K ? "K≤" : "R≥") + NumberText(row.value);
}

const char* ConfidenceWord(LimitConfidence confidence) {
    switch (confidence) {
    case LimitConfidence::Read:
        return "read";
    case LimitConfidence::Doubtful:
        return "doubtful";
    default:
        return "inferred";
    }
}

std::string LimitSourceText(const EnergyLimitRow& row) {
    std::string text = "限值来源：";
    for (const std::string& part : {row.code, row.table, std::string(BuildingName(row.building)), row.zone}) {
        text += part;
        text += ' ';
    }
    text += row.element;
    if (row.split != LimitSplit::None) {
        text += "（";
        text += row.condition;
        text += "）";
    }
    text += ' ';
    text += LimitFigureText(row);
    text += row.confidence == LimitConfidence::Read ? "（据规范文本的识别稿）" : "（转录，未与规范原文核对）";
    if (row.confidence == LimitConfidence::Doubtful) {
        if (row.agreement.rfind("DISAGREE", 0) == 0)
            text += "；存疑：两份转录不一致（" + row.firstTranscription + " / " + row.secondTranscription +
                    "），采用 " + NumberText(row.value);
        else if (row.agreement.rfind("single source", 0) == 0)
            text += "；存疑：仅一份转录";
        else
            text += "；存疑";
    }
    return text;
}

} // namespace zelvin
