#pragma once
// Where the shipped library's figures come from: materials.csv beside the program, the table
// Material.txt is made from, with each material's source ids (materials-sources.md) and note.
#include "document/io/DataFileStatus.h"

#include <istream>
#include <map>
#include <string>

namespace zelvin {

class MaterialSourceTable {
  public:
    static constexpr const char* kFileName = "materials.csv";

    struct Row {
        std::string sources; // ids separated by ';' ("old-table", "P5;P7")
        std::string note;
    };

    // The header line, then group,name,λ,ρ,c,a,use,source,note (UTF-8, '#' comments).
    DataFileStatus Read(std::istream& in);
    DataFileStatus Load(const std::string& path);

    // The row of the material named `nameUtf8`; the library keeps names of at most 31 bytes, so
    // a row whose name starts with a cut name is its row too. Null when the table lacks it.
    const Row* Find(const std::string& nameUtf8) const;

    // What the source ids are, and what the figures are worth, in words (UTF-8).
    static std::string SourceText(const std::string& ids);
    static std::string ConfidenceText(const std::string& ids);

  private:
    std::map<std::string, Row> rows_;
};

} // namespace zelvin
