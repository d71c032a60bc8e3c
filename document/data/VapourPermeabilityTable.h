#pragma once
// Vapour permeability of the library's materials (materials-vapour.csv beside the program),
// by material name.
#include "document/io/DataFileStatus.h"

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
    // How the table's figure was found (its mu_status column, "2016 read", ...); empty when the
    // table has no figure for the material.
    std::string Status(const std::string& nameUtf8) const;

    // The sheets and coatings of table B.6 (vapour-resistance-sheets.csv: lines starting with
    // '#' are notes, then a header, then name,thickness_mm,H,...). A row that does not read is
    // left out and makes the status `damaged`.
    static constexpr const char* kSheetsFileName = "vapour-resistance-sheets.csv";
    DataFileStatus ReadSheets(std::istream& in);
    DataFileStatus LoadSheets(const std::string& path);
    // H in m2 h Pa/g of the sheet named `nameUtf8`, when the table lists it.
    std::optional<double> SheetResistance(const std::string& nameUtf8) const;

  private:
    std::map<std::string, double> sheets_;
    std::map<std::string, double> values_;
    std::map<std::string, std::string> statuses_;
    std::map<std::string, std::string> groups_;
    std::map<std::string, double> user_;
};

} // namespace zelvin
