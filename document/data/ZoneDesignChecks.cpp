#include "document/data/ZoneDesignChecks.h"

namespace zelvin {

namespace {

struct ZoneRow {
    const char* code;
    ZoneDesignChecks checks;
};

// GB 50176-2016 表4.1.2, design requirements ("必须/应/宜满足…设计要求" asks for the check,
// "可不考虑/不考虑" does not); internal condensation in the heated zones (第7.1.1条).
constexpr ZoneRow kZones[] = {
    {"1A", {false, true, true, "必须满足保温设计要求，不考虑防热设计"}},
    {"1B", {false, true, true, "必须满足保温设计要求，不考虑防热设计"}},
    {"1C", {false, true, true, "必须满足保温设计要求，可不考虑防热设计"}},
    {"2A", {false, true, true, "应满足保温设计要求，可不考虑防热设计"}},
    {"2B", {true, true, true, "应满足保温设计要求，宜满足隔热设计要求"}},
    {"3A", {true, true, false, "应满足保温、隔热设计要求"}},
    {"3B", {true, true, false, "应满足隔热、保温设计要求"}},
    {"4A", {true, true, false, "应满足隔热设计要求，宜满足保温设计要求"}},
    {"4B", {true, false, false, "应满足隔热设计要求，可不考虑保温设计"}},
    {"5A", {false, true, false, "应满足冬季保温设计要求，可不考虑防热设计"}},
    {"5B", {false, true, false, "宜满足冬季保温设计要求，可不考虑防热设计"}},
};

} // namespace

std::optional<ZoneDesignChecks> DesignChecksOfZone(const std::string& code) {
    for (const ZoneRow& z : kZones)
        if (code == z.code)
            return z.checks;
    return std::nullopt;
}

} // namespace zelvin
