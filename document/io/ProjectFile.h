#pragma once
// The project file, `*.zelvin-project`: one UTF-8 JSON object with "format": 1 (see
// docs/project-file.md), written through the atomic writer.
#include "document/Project.h"
#include "document/io/FileStatus.h"

#include <string>
#include <string_view>

namespace zelvin {

class ProjectFile {
  public:
    static constexpr int kFormat = 1;
    static constexpr const char* kExtension = ".zelvin-project";

    // Reads the file at `path` into `out`; on a failure `out` is left as it was and the message
    // names the file and the fault.
    static FileStatus Read(const std::string& path, Project& out);
    // What Read makes of a file's text (`path` only names it in messages).
    static FileStatus Parse(std::string_view text, const std::string& path, Project& out);
    // The bytes Write puts on disk.
    static std::string Serialize(const Project& project);
    static FileStatus Write(const std::string& path, const Project& project);

    // The folder of the project file, ending with '/' ("./" for a bare name).
    static std::string FolderOf(const std::string& projectPath);
    // Where a construction's section is: its path relative to the project's folder.
    static std::string SectionPath(const std::string& projectPath, const ProjectConstruction& c);
    // The path of `sectionPath` (as given on the command line) relative to the project's folder.
    static std::string RelativeSectionPath(const std::string& projectPath, const std::string& sectionPath);
};

} // namespace zelvin
