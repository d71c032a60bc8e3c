#include "document/ProjectSession.h"

#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/io/ProjectFile.h"
#include "platform/Messages.h"

#include <filesystem>
#include <sys/stat.h>

namespace zelvin {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

} // namespace

FileStatus ProjectSession::Open(const std::string& path) {
    Project p;
    if (const FileStatus s = ProjectFile::Read(path, p); !s)
        return s;
    path_ = path;
    project_ = std::move(p);
    results_.clear();
    return FileStatus::Success();
}

FileStatus ProjectSession::Create(const std::string& path, const Project& project) {
    if (Exists(path))
        return FileStatus::Failure("“" + path + "”已经存在，新工程不写在它上面。");
    if (const FileStatus s = ProjectFile::Write(path, project); !s)
        return s;
    path_ = path;
    project_ = project;
    results_.clear();
    return FileStatus::Success();
}

bool ProjectSession::Commit(Project changed, std::string& message) {
    if (const FileStatus s = ProjectFile::Write(path_, changed); !s) {
        message = s.message;
        return false;
    }
    project_ = std::move(changed);
    results_.clear();
    return true;
}

bool ProjectSession::Add(const std::string& name, ConstructionKind kind, const std::string& sectionPath,
                         int indoorCondition, std::string& message) {
    if (name.empty()) {
        message = "构造名称不能为空。";
        return false;
    }
    if (project_.Find(name)) {
        message = "工程中已有名为“" + name + "”的构造。";
        return false;
    }
    Project p = project_;
    ProjectConstruction c;
    c.name = name;
    c.kind = kind;
    c.orientations = DefaultOrientations(kind);
    c.indoorCondition = indoorCondition;
    c.section = ProjectFile::RelativeSectionPath(path_, sectionPath);
    p.constructions.push_back(std::move(c));
    return Commit(std::move(p), message);
}

bool ProjectSession::Duplicate(int index, const std::string& name, const std::string& sectionPath,
                               const std::string& dataDirectory, std::string& message) {
    if (index < 0 || index >= static_cast<int>(project_.constructions.size()))
        return false;
    if (name.empty() || project_.Find(name)) {
        message = name.empty() ? "构造名称不能为空。" : "工程中已有名为“" + name + "”的构造。";
        return false;
    }
    if (Exists(sectionPath)) {
        message = "“" + sectionPath + "”已经存在，复制的构造不写在它上面。";
        return false;
    }
    {
        ScopedMessageRecorder messages;
        ProcessState state;
        state.SetDataDirectory(dataDirectory);
        CZelvinDoc doc(state);
        if (const FileStatus s = doc.OnOpenDocument(SectionPath(index)); !s) {
            message = s.message;
            return false;
        }
        if (const FileStatus s = doc.OnSaveDocument(sectionPath); !s) {
            message = s.message;
            return false;
        }
    }
    Project p = project_;
    ProjectConstruction copy = p.constructions[static_cast<std::size_t>(index)];
    copy.name = name;
    copy.section = ProjectFile::RelativeSectionPath(path_, sectionPath);
    p.constructions.insert(p.constructions.begin() + index + 1, std::move(copy));
    return Commit(std::move(p), message);
}

bool ProjectSession::Rename(int index, const std::string& name, std::string& message) {
    if (index < 0 || index >= static_cast<int>(project_.constructions.size()))
        return false;
    const int other = project_.IndexOf(name);
    if (name.empty() || (other >= 0 && other != index)) {
        message = name.empty() ? "构造名称不能为空。" : "工程中已有名为“" + name + "”的构造。";
        return false;
    }
    Project p = project_;
    p.constructions[static_cast<std::size_t>(index)].name = name;
    return Commit(std::move(p), message);
}

bool ProjectSession::SetFields(const Project& fields, std::string& message) {
    if (fields.city.empty()) {
        message = "城市不能为空。";
        return false;
    }
    if (fields.storeys && (*fields.storeys < 1 || *fields.storeys > 300)) {
        message = "层数应为 1 至 300 的整数。";
        return false;
    }
    if (fields.shapeFactor && !(*fields.shapeFactor > 0 && *fields.shapeFactor <= 5)) {
        message = "体形系数应大于 0 且不大于 5。";
        return false;
    }
    Project p = project_;
    p.name = fields.name;
    p.site = fields.site;
    p.organisation = fields.organisation;
    p.designer = fields.designer;
    p.checker = fields.checker;
    p.reviewer = fields.reviewer;
    p.date = fields.date;
    p.city = fields.city;
    p.zone = fields.zone;
    p.building = fields.building;
    p.storeys = fields.storeys;
    p.shapeFactor = fields.shapeFactor;
    return Commit(std::move(p), message);
}

bool ProjectSession::SetConstruction(int index, const ProjectConstruction& changed, std::string& message) {
    if (index < 0 || index >= static_cast<int>(project_.constructions.size()))
        return false;
    const int other = project_.IndexOf(changed.name);
    if (changed.name.empty() || (other >= 0 && other != index)) {
        message =
            changed.name.empty() ? "构造名称不能为空。" : "工程中已有名为“" + changed.name + "”的构造。";
        return false;
    }
    std::string why;
    if (!OrientationsFit(changed.kind, changed.orientations, why) || !BridgesFit(changed, why)) {
        message = why;
        return false;
    }
    if (changed.indoorCondition != 0 && changed.indoorCondition != 1) {
        message = "室内条件应为空调房间或自然通风房间。";
        return false;
    }
    Project p = project_;
    p.constructions[static_cast<std::size_t>(index)] = changed;
    return Commit(std::move(p), message);
}

bool ProjectSession::Remove(int index, std::string& message) {
    if (index < 0 || index >= static_cast<int>(project_.constructions.size()))
        return false;
    Project p = project_;
    p.constructions.erase(p.constructions.begin() + index);
    return Commit(std::move(p), message);
}

bool ProjectSession::Move(int index, int direction, std::string& message) {
    const int to = index + direction;
    const int n = static_cast<int>(project_.constructions.size());
    if (index < 0 || index >= n || to < 0 || to >= n)
        return false;
    Project p = project_;
    std::swap(p.constructions[static_cast<std::size_t>(index)],
              p.constructions[static_cast<std::size_t>(to)]);
    return Commit(std::move(p), message);
}

bool ProjectSession::SetLimit(int index, const std::optional<TypedLimit>& limit, std::string& message) {
    if (index < 0 || index >= static_cast<int>(project_.constructions.size()))
        return false;
    if (limit && !(limit->value > 0 && limit->value < 1e6)) {
        message = "限值必须是正数。";
        return false;
    }
    Project p = project_;
    p.constructions[static_cast<std::size_t>(index)].limit = limit;
    return Commit(std::move(p), message);
}

bool ProjectSession::Restore(const Project& project, std::string& message) {
    return Commit(project, message);
}

std::string ProjectSession::SectionPath(int index) const {
    if (index < 0 || index >= static_cast<int>(project_.constructions.size()))
        return {};
    return ProjectFile::SectionPath(path_, project_.constructions[static_cast<std::size_t>(index)]);
}

int ProjectSession::IndexOfSection(const std::string& documentPath) const {
    if (documentPath.empty())
        return -1;
    for (int i = 0; i < static_cast<int>(project_.constructions.size()); ++i)
        if (SamePath(SectionPath(i), documentPath))
            return i;
    return -1;
}

EnvelopeContext ProjectSession::Context(const EnvelopeCheck& check) const {
    EnvelopeContext c;
    c.city = project_.city;
    c.zone = check.ZoneFor(project_.city, project_.zone);
    c.building = project_.building;
    c.storeys = project_.storeys;
    c.shapeFactor = project_.shapeFactor;
    c.projectFolder = ProjectFile::FolderOf(path_);
    return c;
}

void ProjectSession::CheckAll(const EnvelopeCheck& check, const std::string& dataDirectory) {
    results_.clear();
    const EnvelopeContext context = Context(check);
    for (int i = 0; i < static_cast<int>(project_.constructions.size()); ++i) {
        const ProjectConstruction& c = project_.constructions[static_cast<std::size_t>(i)];
        ScopedMessageRecorder messages;
        ProcessState state;
        state.SetDataDirectory(dataDirectory);
        CZelvinDoc doc(state);
        if (const FileStatus s = doc.OnOpenDocument(SectionPath(i)); !s) {
            ConstructionResult r;
            r.name = c.name;
            r.kind = c.kind;
            r.error = s.message;
            results_.push_back(std::move(r));
            continue;
        }
        results_.push_back(check.Check({&doc.field(), &doc.companion()}, c, context, CheckSelection{}));
    }
}

std::string CheckMark(const ConstructionResult& result, CheckKind check) {
    bool any = false, passed = true;
    for (const CheckRow& row : result.checks)
        if (row.check == check) {
            any = true;
            passed = passed && row.passed;
        }
    if (!any)
        return result.ok ? "—" : "✗";
    return passed ? "✓" : "✗";
}

} // namespace zelvin
