#include "document/sheet/SheetChecks.h"

#include "document/CZelvinDoc.h"
#include "document/DocumentChange.h"
#include "document/WinterSettings.h"
#include "document/data/CityClimateTable.h"
#include "document/data/ClimateZone.h"
#include "document/data/ZoneDesignChecks.h"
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

} // namespace

std::optional<SheetChecks> SheetChecksForZone(const std::string& code, std::string& requirement) {
    const std::optional<ZoneDesignChecks> z = DesignChecksOfZone(code);
    if (!z)
        return std::nullopt;
    SheetChecks c;
    c.summer = z->summer;
    c.winter = z->winter;
    c.condensation = z->internalCondensation;
    requirement = z->requirement;
    return c;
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
        city = doc.cityName;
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
    checks.byZone = true;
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
