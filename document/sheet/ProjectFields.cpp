#include "document/sheet/ProjectFields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace zelvin {

namespace {

using Member = std::string ProjectFields::*;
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

} // namespace

ProjectFields ProjectFields::From(const nlohmann::json& companion) {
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
    return out;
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
