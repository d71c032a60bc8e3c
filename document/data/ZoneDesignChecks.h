#pragma once
// Which checks a building's envelope needs in a climate zone: GB 50176-2016 表4.1.2 (the
// design-requirement column of each second-level zone) and 第7.1.1条 (internal condensation
// for heated buildings). The calculation sheet and the project check both ask here.
#include <optional>
#include <string>

namespace zelvin {

struct ZoneDesignChecks {
    bool summer =
        true; // 隔热: "必须/应/宜满足…隔热设计要求"; not where the table says "可不考虑/不考虑防热设计"
    bool winter = true; // 保温 with the inner-surface condensation check; not where "可不考虑保温设计"
    bool internalCondensation = true; // 第7.1.1条: heated buildings, the zones 严寒 and 寒冷
    const char* requirement = "";     // the table's words for the zone
};

// The checks of a second-level zone ("1A" … "5B"); nothing for a code it does not know (an
// unknown zone asks for every check).
std::optional<ZoneDesignChecks> DesignChecksOfZone(const std::string& code);

} // namespace zelvin
