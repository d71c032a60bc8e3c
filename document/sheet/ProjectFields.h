#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace zelvin {

// The 工程信息 of a document, kept under "project" in its companion file. Texts are UTF-8;
// an empty one is not written.
struct ProjectFields {
    std::string name;         // 工程名称
    std::string site;         // 建设地点; empty: the document's city
    std::string component;    // 构件名称, e.g. 西外墙
    std::string organisation; // 设计单位
    std::string designer;     // 设计人
    std::string checker;      // 校对人
    std::string reviewer;     // 审核人
    std::string approver;     // 审定人; empty: the sheet has no 审定 line
    std::string date;         // 日期; empty: the day the sheet is made

    friend bool operator==(const ProjectFields&, const ProjectFields&) = default;

    // From a companion object; a missing "project", a missing key or one that is not a
    // string gives an empty field.
    static ProjectFields From(const nlohmann::json& companion);
    // Into a companion object: replaces "project" (removed when every field is empty) and
    // keeps any key of it this version does not know.
    void StoreIn(nlohmann::json& companion) const;
};

} // namespace zelvin
