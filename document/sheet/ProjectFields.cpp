#include "document/sheet/ProjectFields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace zelvin {

namespace {

using Member = std::string ProjectFields::*;
constexpr std::array<const char*, 9> kLabels{"工程名称", "建设地点", "构件名称", "设计单位", "设计人",
                                             "校对人",   "审核人",   "审定人",   "日期"};
constexpr std::array<std::pair<const char*, Member>, 9> kKeys{{
    {"name", &ProjectFields::name},
    {"site", &ProjectFields::site},
    {"component", &ProjectFields::component},
    {"organisation", &ProjectFields::organisation},
    {"designer", &ProjectFields::designer},
    {"checker", &ProjectFields::checker},
    {"reviewer", &ProjectFields::reviewer},
    {"approver", &ProjectFields::approver},
    {"date", &ProjectFields::date},
}};

// The number of UTF-8 characters of `text` (bytes that do not start one are not counted) and
// the byte where character `limit` starts.
std::size_t CharacterCount(const std::string& text, std::size_t limit, std::size_t& cut) {
    std::size_t count = 0;
    cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (count == limit)
            cut = i;
        ++count;
    }
    return count;
}

} // namespace

std::string ProjectFields::OverlongFields() const {
    std::string labels;
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        std::size_t cut = 0;
        if (CharacterCount(this->*kKeys[k].second, kMaxCharacters, cut) > kMaxCharacters)
            labels += (labels.empty() ? "" : "、") + std::string(kLabels[k]);
    }
    return labels;
}

ProjectFields ProjectFields::Bounded() const {
    ProjectFields out = *this;
    for (const auto& [key, member] : kKeys) {
        std::string& text = out.*member;
        std::size_t cut = 0;
        if (CharacterCount(text, kMaxCharacters, cut) > kMaxCharacters) {
            CharacterCount(text, kMaxCharacters - 1, cut);
            text.resize(cut);
            text += "…";
        }
    }
    return out;
}

ProjectFields ProjectFields::From(const nlohmann::json& companion, bool bounded) {
    ProjectFields out;
    if (!companion.is_object())
        return out;
    const auto project = companion.find("project");
    if (project == companion.end() || !project->is_object())
        return out;
    for (const auto& [key, member] : kKeys) {
        const auto it = project->find(key);
        if (it != project->end() && it->is_string())
            out.*member = it->get<std::string>();
    }
    // What a file brings is bounded like what is typed: the sheet's work stays in proportion.
    return bounded ? out.Bounded() : out;
}

void ProjectFields::StoreIn(nlohmann::json& companion) const {
    if (!companion.is_object())
        companion = nlohmann::json::object();
    nlohmann::json project = nlohmann::json::object();
    const auto old = companion.find("project");
    if (old != companion.end() && old->is_object())
        project = *old;
    for (const auto& [key, member] : kKeys) {
        if ((this->*member).empty())
            project.erase(key);
        else
            project[key] = this->*member;
    }
    if (project.empty())
        companion.erase("project");
    else
        companion["project"] = std::move(project);
}

} // namespace zelvin
