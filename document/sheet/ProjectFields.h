#pragma once
#include <cstddef>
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

    // The longest text a field holds, in characters: the window's boxes take no more, the
    // command line refuses more, and a longer one read from a file is cut to it with "…".
    static constexpr std::size_t kMaxCharacters = 60;
    // The labels of the fields longer than that ("工程名称、设计人"); empty when none is.
    std::string OverlongFields() const;
    // Every field cut to kMaxCharacters characters, the last of them "…" where one was cut.
    ProjectFields Bounded() const;

    // From a companion object; a missing "project", a missing key or one that is not a
    // string gives an empty field.
    // string gives an empty field. Bounded (see Bounded) unless `bounded` is false.
    static ProjectFields From(const nlohmann::json& companion, bool bounded = true);
    // Into a companion object: replaces "project" (removed when every field is empty) and
    // keeps any key of it this version does not know.
    void StoreIn(nlohmann::json& companion) const;
};

} // namespace zelvin
