#include "document/sheet/SheetChecks.h"

#include "document/CZelvinDoc.h"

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
        chosen->reason = "验算项目按工程的选择。";
        return *chosen;
    }
    SheetChecks all;
    all.reason = "所在城市的气候区未知，列出全部验算项目。";
    return all;
}

} // namespace zelvin
