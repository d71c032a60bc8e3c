#pragma once
// Vapour permeability of the library's materials (materials-vapour.csv beside the program),
// by material name.
#include "document/DataFileStatus.h"

#include <istream>
#include <map>
#include <optional>
#include <string>

namespace zelvin {

class VapourPermeabilityTable {
  public:
    static constexpr const char* kFileName = "materials-vapour.csv";

    // Reads the table: header line, then group,name,mu (in 1e-4 g/(m h Pa)),...; rows without
    // a value are kept out.
    DataFileStatus Read(std::istream& in);
    DataFileStatus Load(const std::string& path);

    // A value of the user's own library; it comes before the table's.
    void SetUserValue(const std::string& nameUtf8, double mu) { user_[nameUtf8] = mu; }

    // mu in 1e-4 g/(m h Pa) of the material named `nameUtf8`: the user library's, else the
    // table's, when there is one. `fromUserLibrary`, when given, tells which of the two it was.
    std::optional<double> Find(const std::string& nameUtf8, bool* fromUserLibrary = nullptr) const;

    // The library group of a material of the table ("保温材料", ...); empty when the table does
    // not list it.
    std::optional<std::string> Group(const std::string& nameUtf8) const;

  private:
    std::map<std::string, double> values_;
    std::map<std::string, std::string> groups_;
    std::map<std::string, double> user_;
};

} // namespace zelvin
