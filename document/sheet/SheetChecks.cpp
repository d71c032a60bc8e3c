#include "document/sheet/SheetChecks.h"

#include "document/CZelvinDoc.h"
#include "document/DocumentChange.h"
#include "document/WinterSettings.h"
#include "document/data/CityClimateTable.h"
#include "document/data/ClimateZone.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace zelvin {

namespace {

struct CheckWord {
    const char* word;
    const char* name;
    bool SheetChecks::*member;
};

constexpr CheckWord kWords[] = {
    {"summer", "隔热验算", &SheetChecks::summer},
    {"winter", "冬季保温验算（含内表面结露验算）", &SheetChecks::winter},
    {"condensation", "内部冷凝验算", &SheetChecks::condensation},
};

// What GB 50176-2016 表4.1.2 asks of each second-level zone ("必须/应/宜满足…设计要求" is
// included, "可不考虑/不考虑" is not); the internal condensation check goes with the winter one
// in the zones whose buildings are heated (第7.1.1条: 供暖建筑).
struct ZoneChecks {
    const char* code;
    bool summer, winter, condensation;
    const char* requirement; // the table's words
};

constexpr ZoneChecks kZoneChecks[] = {
    {"1A", false, true, true, "必须满足保温设计要求，不考虑防热设计"},
    {"1B", false, true, true, "必须满足保温设计要求，不考虑防热设计"},
    {"1C", false, true, true, "必须满足保温设计要求，可不考虑防热设计"},
    {"2A", false, true, true, "应满足保温设计要求，可不考虑防热设计"},
    {"2B", true, true, true, "应满足保温设计要求，宜满足隔热设计要求"},
    {"3A", true, true, false, "应满足保温、隔热设计要求"},
    {"3B", true, true, false, "应满足隔热、保温设计要求"},
    {"4A", true, true, false, "应满足隔热设计要求，宜满足保温设计要求"},
    {"4B", true, false, false, "应满足隔热设计要求，可不考虑保温设计"},
    {"5A", false, true, false, "应满足冬季保温设计要求，可不考虑防热设计"},
    {"5B", false, true, false, "宜满足冬季保温设计要求，可不考虑防热设计"},
};

} // namespace

std::optional<SheetChecks> SheetChecksForZone(const std::string& code, std::string& requirement) {
    for (const ZoneChecks& z : kZoneChecks)
        if (code == z.code) {
            SheetChecks c;
            c.summer = z.summer;
            c.winter = z.winter;
            c.condensation = z.condensation;
            requirement = z.requirement;
            return c;
        }
    return std::nullopt;
}

std::optional<SheetChecks> SheetChecks::Parse(const std::string& words) {
    SheetChecks checks;
    checks.summer = checks.winter = checks.condensation = false;
    std::size_t start = 0;
    while (start <= words.size()) {
        const std::size_t end = std::min(words.find(',', start), words.size());
        const std::string word = words.substr(start, end - start);
        bool known = false;
        for (const CheckWord& w : kWords)
            if (word == w.word) {
                checks.*w.member = true;
                known = true;
            }
        if (!known)
            return std::nullopt;
        start = end + 1;
    }
    if (checks.none())
        return std::nullopt;
    return checks;
}

std::string SheetChecks::Words() const {
    std::string out;
    for (const CheckWord& w : kWords)
        if (this->*w.member) {
            if (!out.empty())
                out += ',';
            out += w.word;
        }
    return out;
}

std::string SheetChecks::Names() const {
    std::string out;
    for (const CheckWord& w : kWords)
        if (this->*w.member) {
            if (!out.empty())
                out += "、";
            out += w.name;
        }
    return out;
}

std::optional<SheetChecks> SheetChecks::From(const nlohmann::json& companion) {
    if (!companion.is_object())
        return std::nullopt;
    const auto sheet = companion.find("sheet");
    if (sheet == companion.end() || !sheet->is_object())
        return std::nullopt;
    const auto list = sheet->find("checks");
    if (list == sheet->end() || !list->is_array() || list->empty())
        return std::nullopt;
    std::string words;
    for (const nlohmann::json& w : *list) {
        if (!w.is_string())
            return std::nullopt;
        if (!words.empty())
            words += ',';
        words += w.get<std::string>();
    }
    return Parse(words);
}

void SheetChecks::StoreIn(nlohmann::json& companion, const std::optional<SheetChecks>& checks) {
    if (!companion.is_object())
        companion = nlohmann::json::object();
    nlohmann::json sheet = companion.contains("sheet") && companion["sheet"].is_object()
                               ? companion["sheet"]
                               : nlohmann::json::object();
    if (checks) {
        nlohmann::json list = nlohmann::json::array();
        for (const CheckWord& w : kWords)
            if ((*checks).*w.member)
                list.push_back(w.word);
        sheet["checks"] = std::move(list);
    } else {
        sheet.erase("checks");
    }
    if (sheet.empty())
        companion.erase("sheet");
    else
        companion["sheet"] = std::move(sheet);
}

SheetChecks SheetChecksOf(const CZelvinDoc& doc) {
    if (std::optional<SheetChecks> chosen = SheetChecks::From(doc.companion())) {
        chosen->reason = "验算项目为工程选定。";
        return *chosen;
    }
    // The city of the winter conditions, else the one of the boundary conditions.
    std::string city = ReadWinterSettings(doc.companion()).city;
    if (city.empty() && doc.field().cityIndex >= 0)
        city = GbkToUtf8(std::string_view(doc.cityName, strnlen(doc.cityName, sizeof doc.cityName)));
    SheetChecks all;
    if (city.empty()) {
        all.reason = "未选定城市，气候区未知，列出全部验算项目。";
        return all;
    }
    CityClimateTable table;
    table.Load(doc.state().dataDirectory + CityClimateTable::kFileName);
    const std::optional<ClimateZone> zone = LookUpClimateZone(table, city);
    std::string requirement;
    const std::optional<SheetChecks> byZone =
        zone ? SheetChecksForZone(zone->code, requirement) : std::nullopt;
    if (!byZone) {
        all.reason = city + " 的气候区未知，列出全部验算项目。";
        return all;
    }
    SheetChecks checks = *byZone;
    checks.reason = city + " 属" + ClimateZoneText(*zone) + "，GB 50176-2016 表4.1.2：" + requirement + "；" +
                    (checks.condensation ? "供暖建筑另验算内部冷凝（第7.1.1条）"
                                         : "不列内部冷凝验算（第7.1.1条：供暖建筑）") +
                    "。可在计算书选项或 report --checks 中增减。";
    return checks;
}

bool ToggleSheetCheck(CZelvinDoc& doc, bool SheetChecks::*check) {
    SheetChecks checks = SheetChecksOf(doc);
    checks.*check = !(checks.*check);
    if (checks.none()) {
        ShowMessage("计算书至少要包含一项验算。", MessageKind::warning);
        return false;
    }
    return doc.Edit(ChangeKind::Project, "计算书验算项目", [&] {
        SheetChecks::StoreIn(doc.companion(), checks);
        return true;
    });
}

} // namespace zelvin
