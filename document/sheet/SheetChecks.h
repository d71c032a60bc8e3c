#pragma once
// Which checks a calculation sheet includes: the summer check (隔热), the winter insulation
// check with its surface condensation (保温), and the internal condensation check (防潮).
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace zelvin {

class CZelvinDoc;

struct SheetChecks {
    bool summer = true;
    bool winter = true;
    bool condensation = true;
    // Why these: the zone's rule, or that the user chose them (one sentence, may be empty).
    std::string reason;
    // Whether they are the city's zone's (表4.1.2 and 7.1.1 then decided them).
    bool byZone = false;

    bool operator==(const SheetChecks& o) const {
        return summer == o.summer && winter == o.winter && condensation == o.condensation;
    }
    bool none() const { return !summer && !winter && !condensation; }
    bool summerAlone() const { return summer && !winter && !condensation; }

    // "summer,winter,condensation" (any order, at least one); empty for a word it does not know.
    static std::optional<SheetChecks> Parse(const std::string& words);
    // The words of the checks included, e.g. "summer,winter".
    std::string Words() const;
    // The names of the checks included, e.g. "隔热验算、冬季保温验算".
    std::string Names() const;

    // The choice kept in a companion object under "sheet": {"checks": ["summer", …]}; empty
    // when there is none or it is not a list of known words with at least one.
    static std::optional<SheetChecks> From(const nlohmann::json& companion);
    // Keeps the choice there (other keys stay); an empty one removes it.
    static void StoreIn(nlohmann::json& companion, const std::optional<SheetChecks>& checks);
};

// The checks a second-level zone ("1A" … "5B") asks for by GB 50176-2016 表4.1.2, and the
// table's words; nothing for a code it does not know.
std::optional<SheetChecks> SheetChecksForZone(const std::string& code, std::string& requirement);

// The checks of a document's sheet: the companion's choice, else those of the city's zone
// (the winter conditions' city, else the boundary's), else all three; `reason` says which.
SheetChecks SheetChecksOf(const CZelvinDoc& doc);

// Adds or drops one check of the document's sheet and keeps the choice in its companion (a
// project edit, undoable); refused with a message when it would leave no check.
bool ToggleSheetCheck(CZelvinDoc& doc, bool SheetChecks::*check);

} // namespace zelvin
