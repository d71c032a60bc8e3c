// zelvin-make-material-txt: builds the material library Material.txt from a csv table.
//
//   zelvin-make-material-txt --materials materials.csv --output Material.txt
//                            [--factors-output MaterialFactors.txt]
//
// csv columns: group,name,conductivity,density,specific_heat (UTF-8, names without blanks),
// optionally followed by correction_factor,correction_use,source,note.
// Groups keep the order in which they first appear, materials the order of the csv. The
// output is GBK: the group count, then per group "name count" and one line per material
// "name conductivity density specific-heat", the numbers as written in the csv. The factors
// file (UTF-8) has one line "name<TAB>factor<TAB>use" per material with a correction factor.

#include "platform/Gbk.h"
#include "tools/CsvTable.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kMaxGroups = 101;
constexpr int kMaxMaterials = 1001;
constexpr std::size_t kMaxNameBytes = 29; // the material dialog reads back at most 29 bytes

struct Group {
    std::string name;
    std::vector<std::string> lines;
};

int Fail(const std::string& message) {
    std::cerr << "zelvin-make-material-txt: " << message << "\n";
    return 1;
}

// GBK form of a name that the library can carry, or an empty string after a message.
std::string GbkName(const std::string& utf8, const std::string& where) {
    std::string gbk = zelvin::Utf8ToGbk(utf8);
    if (utf8.empty() || zelvin::GbkToUtf8(gbk) != utf8) {
        Fail(where + "name '" + utf8 + "' is empty or has no GBK form");
        return {};
    }
    if (utf8.find_first_of(" \t\r\n\v\f") != std::string::npos) {
        Fail(where + "name '" + utf8 + "' contains white space");
        return {};
    }
    if (gbk.size() > kMaxNameBytes) {
        Fail(where + "name '" + utf8 + "' is longer than 29 bytes in GBK");
        return {};
    }
    return gbk;
}

} // namespace

int main(int argc, char** argv) {
    std::string inputPath, outputPath, factorsPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--materials")
            inputPath = argv[i + 1];
        else if (arg == "--output")
            outputPath = argv[i + 1];
        else if (arg == "--factors-output")
            factorsPath = argv[i + 1];
    }
    if (inputPath.empty() || outputPath.empty()) {
        std::cerr << "usage: zelvin-make-material-txt --materials FILE --output Material.txt\n";
        return 2;
    }

    std::vector<zelvin::tools::CsvRow> rows;
    std::string error;
    if (!zelvin::tools::ReadCsv(inputPath, "group", rows, error))
        return Fail(error);

    std::vector<Group> groups;
    std::string factorLines;
    std::map<std::string, std::size_t> position;
    for (const auto& row : rows) {
        const std::string where = inputPath + ":" + std::to_string(row.line) + ": ";
        if (row.fields.size() < 5)
            return Fail(where + "expected at least 5 fields: group,name,conductivity,density,specific_heat");
        std::string groupName = GbkName(row.fields[0], where);
        std::string name = GbkName(row.fields[1], where);
        if (groupName.empty() || name.empty())
            return 1;
        std::string line = name;
        for (std::size_t i = 2; i < 5; ++i) {
            double value;
            if (!zelvin::tools::ParseNumber(row.fields[i], value) || value < 0)
                return Fail(where + "not a non-negative number: " + row.fields[i]);
            line += " " + row.fields[i];
        }
        if (row.fields.size() > 5 && !row.fields[5].empty()) {
            double factor;
            if (!zelvin::tools::ParseNumber(row.fields[5], factor) || !(factor >= 1.0) || factor > 3.0)
                return Fail(where + "the correction factor must be a number from 1 to 3: " + row.fields[5]);
            std::string use = row.fields.size() > 6 ? row.fields[6] : std::string();
            if (use.find_first_of("\t\r\n") != std::string::npos)
                return Fail(where + "the use of the correction factor holds a tab or a line break");
            factorLines += row.fields[1] + "\t" + row.fields[5] + "\t" + use + "\n";
        }
        auto [it, inserted] = position.emplace(groupName, groups.size());
        if (inserted)
            groups.push_back({groupName, {}});
        groups[it->second].lines.push_back(line);
    }
    if (groups.size() > static_cast<std::size_t>(kMaxGroups))
        return Fail("more than 101 groups");
    if (rows.size() > static_cast<std::size_t>(kMaxMaterials))
        return Fail("more than 1001 materials");

    std::string bytes = std::to_string(groups.size()) + "\n";
    for (const Group& group : groups) {
        bytes += group.name + " " + std::to_string(group.lines.size()) + "\n";
        for (const std::string& line : group.lines)
            bytes += line + "\n";
    }
    if (!zelvin::tools::WriteFileAtomically(outputPath, bytes, error))
        return Fail(error);
    if (!factorsPath.empty() && !zelvin::tools::WriteFileAtomically(factorsPath, factorLines, error))
        return Fail(error);
    return 0;
}
