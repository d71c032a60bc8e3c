// zelvin-cli materials: the material library by group, with the user's own materials.
#include "cli/Commands.h"
#include "cli/MaterialCatalogue.h"
#include "document/TextFilter.h"
#include "engine/StorageCoefficient.h"
#include "platform/Format.h"

#include <algorithm>

namespace zelvin {

namespace {

struct Row {
    UserMaterial m;
    std::string use;
};

struct Group {
    std::string name;
    bool user = false;
    std::vector<Row> rows;
};

std::vector<Group> Groups(const MaterialCatalogue& c, const std::string& filter) {
    std::vector<Group> groups;
    const MaterialLibrary& lib = *c.library;
    int next = 0;
    const int materials = std::clamp(lib.totalMaterials, 0, MaterialLibrary::kMaxMaterials);
    for (int g = 0; g < std::clamp(lib.groupCount, 0, MaterialLibrary::kMaxGroups); ++g) {
        Group group;
        group.name = lib.groups[static_cast<std::size_t>(g)].name;
        const bool groupMatches = MatchesFilter(group.name, filter);
        const int count = std::clamp(lib.groups[static_cast<std::size_t>(g)].count, 0, materials - next);
        for (int k = 0; k < count; ++k, ++next) {
            const MaterialEntry& e = lib.materials[static_cast<std::size_t>(next)];
            Row r;
            r.m.name = e.name;
            r.m.conductivity = e.conductivity;
            r.m.density = e.density;
            r.m.specificHeat = e.specificHeat;
            r.m.correctionFactor = e.correctionFactor;
            r.use = e.correctionUse;
            if (groupMatches || MatchesFilter(r.m.name, filter))
                group.rows.push_back(std::move(r));
        }
        if (!group.rows.empty())
            groups.push_back(std::move(group));
    }
    Group user;
    user.name = std::string(kUserMaterialGroupName);
    user.user = true;
    const bool userMatches = MatchesFilter(user.name, filter);
    for (const UserMaterial& m : c.user)
        if (userMatches || MatchesFilter(m.name, filter))
            user.rows.push_back({m, {}});
    if (!user.rows.empty())
        groups.push_back(std::move(user));
    return groups;
}

} // namespace

Outcome RunMaterialsCommand(const CliOptions& options, const CliContext& context) {
    const MaterialCatalogue catalogue = LoadMaterialCatalogue(context);
    if (!catalogue.refusal.empty())
        return Outcome::Refused(catalogue.refusal);
    const std::vector<Group> groups = Groups(catalogue, options.search.value_or(std::string()));
    Outcome o;
    o.err = catalogue.notes;
    if (options.json) {
        Json j;
        j["groups"] = Json::array();
        for (const Group& g : groups) {
            Json group;
            group["name"] = g.name;
            group["user"] = g.user;
            group["materials"] = Json::array();
            for (const Row& r : g.rows) {
                Json m;
                m["name"] = r.m.name;
                m["conductivity"] = Number(r.m.conductivity);
                m["density"] = Number(r.m.density);
                m["specificHeat"] = Number(r.m.specificHeat);
                m["storageCoefficient"] =
                    Number(StorageCoefficientOf(r.m.conductivity, r.m.density, r.m.specificHeat));
                if (r.m.correctionFactor > 0) {
                    m["correctionFactor"] = Number(r.m.correctionFactor);
                    m["correctedConductivity"] = Number(r.m.correctionFactor * r.m.conductivity);
                    if (!r.use.empty())
                        m["correctionUse"] = r.use;
                }
                group["materials"].push_back(std::move(m));
            }
            j["groups"].push_back(std::move(group));
        }
        o.out = JsonText(j);
        return o;
    }
    if (groups.empty()) {
        o.out = "No material matches '" + options.search.value_or(std::string()) + "'.\n";
        return o;
    }
    for (const Group& g : groups) {
        o.out += g.name + "\n";
        for (const Row& r : g.rows) {
            o.out += Format(
                "  %s  lambda %g W/(m K), rho %g kg/m3, c %g kJ/(kg K), S %.3f", r.m.name.c_str(),
                static_cast<double>(r.m.conductivity), static_cast<double>(r.m.density),
                static_cast<double>(r.m.specificHeat),
                static_cast<double>(StorageCoefficientOf(r.m.conductivity, r.m.density, r.m.specificHeat)));
            if (r.m.correctionFactor > 0)
                o.out += Format(", a %.2f (lambda_c %.4f)", static_cast<double>(r.m.correctionFactor),
                                static_cast<double>(r.m.correctionFactor * r.m.conductivity));
            if (!r.use.empty())
                o.out += ", a for " + r.use;
            o.out += "\n";
        }
    }
    return o;
}

} // namespace zelvin
