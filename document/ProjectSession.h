#pragma once
// A project open in the window: the project, its file, and the edits of its list of
// constructions (add, duplicate, rename, remove, reorder), each written to the file at once
// and each undoable by restoring the project as it was. The checks of every construction are
// kept for the marks of the list.
#include "document/EnvelopeCheck.h"
#include "document/Project.h"
#include "document/io/FileStatus.h"

#include <string>
#include <vector>

namespace zelvin {

class ProjectSession {
  public:
    // Opens the project at `path`; on a failure nothing changes.
    FileStatus Open(const std::string& path);
    // Starts a new project written to `path` (never over an existing file).
    FileStatus Create(const std::string& path, const Project& project);
    bool isOpen() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    const Project& project() const { return project_; }

    // Each edit writes the file; on a failure the project stays as it was and `message` says why.
    bool Add(const std::string& name, ConstructionKind kind, const std::string& sectionPath,
             int indoorCondition, std::string& message);
    // A copy of construction `index` under `name`, its section saved to `sectionPath` (the
    // files of the original are copied through the document, so the copy is edited alone).
    bool Duplicate(int index, const std::string& name, const std::string& sectionPath,
                   const std::string& dataDirectory, std::string& message);
    bool Rename(int index, const std::string& name, std::string& message);
    bool Remove(int index, std::string& message);
    bool Move(int index, int direction, std::string& message); // -1 up, +1 down
    // The limit typed for construction `index` (a positive value), or none: the table's again.
    bool SetLimit(int index, const std::optional<TypedLimit>& limit, std::string& message);
    // The project's own fields (工程信息, city, zone, building type, storeys, shape factor) taken
    // from `fields`; its constructions stay as they are. The city is stored as given: the caller
    // has matched it against the climate data.
    bool SetFields(const Project& fields, std::string& message);
    // Construction `index` given a new name, kind, orientations and indoor condition (its section
    // and typed limit as `changed` holds them); refused when the name is empty or taken or the
    // orientations do not suit the kind.
    bool SetConstruction(int index, const ProjectConstruction& changed, std::string& message);
    // The project as it was before an edit (undo) or after it (redo).
    bool Restore(const Project& project, std::string& message);

    // The section file of construction `index`.
    std::string SectionPath(int index) const;
    // The construction whose section is `documentPath`, or -1.
    int IndexOfSection(const std::string& documentPath) const;

    // Checks every construction (its section read from its file); `results` has one entry per
    // construction, in order.
    void CheckAll(const EnvelopeCheck& check, const std::string& dataDirectory);
    const std::vector<ConstructionResult>& results() const { return results_; }
    EnvelopeContext Context(const EnvelopeCheck& check) const;

  private:
    bool Commit(Project changed, std::string& message);

    std::string path_;
    Project project_;
    std::vector<ConstructionResult> results_;
};

// "✓" passed, "✗" failed, "—" not checked, for one kind of check of a construction.
std::string CheckMark(const ConstructionResult& result, CheckKind check);

} // namespace zelvin
